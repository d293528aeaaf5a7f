#include "draw/canvas.h"

namespace host::draw {

Path& Path::rectangle(double x, double y, double width, double height) {
    pieces_.push_back({true, x, y, width, height});
    return *this;
}

Path& Path::line(double x0, double y0, double x1, double y1) {
    pieces_.push_back({false, x0, y0, x1, y1});
    return *this;
}

}  // namespace host::draw
