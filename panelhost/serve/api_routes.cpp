/*
 * Turns API requests into HTTP answers for one ServedPanel. Reading handlers take what the panel
 * has published, look up pictures or build a JSON document, and send it. Changing handlers first
 * parse the body (400 if it can't be read), then ask the panel to act (409 if it refuses), and
 * only then fetch the published state, so the answer is built from what is published after the
 * change. Except for answer_loading, the handlers need a panel to have been published already.
 */
#include "api_routes.h"

#include <algorithm>
#include <optional>

#include "api_requests.h"
#include "panel_json.h"

namespace panelhost::serve {
namespace {

using nlohmann::json;

// Written without line breaks or indents. With `replace`, bytes that are not valid UTF-8 become
// the replacement character; by default dump would throw on them, and one odd name could cost the
// whole answer.
HttpResponse json_answer(const json& body) {
    return {200,
            "application/json",
            body.dump(-1, ' ', false, json::error_handler_t::replace),
            {{"Cache-Control", "no-store"}},
            {}};
}

HttpResponse png_answer(const std::string& png) {
    return {200, "image/png", png, {{"Cache-Control", "no-store"}}, {}};
}

// The I of "I.png", up to six digits.
std::optional<size_t> picture_index(std::string_view name) {
    // "12.png" has 6 characters, so 2 of them are digits. Taking at most the name's own length
    // away keeps the subtraction from wrapping round for names shorter than ".png"; those give 0
    // and are refused.
    const size_t digits = name.size() - std::min(name.size(), size_t(4));
    if (digits == 0 || digits > 6 || name.substr(digits) != ".png") return std::nullopt;
    size_t index = 0;
    for (size_t i = 0; i < digits; i++) {
        if (name[i] < '0' || name[i] > '9') return std::nullopt;
        // With six digits at most the index stays below a million, so it can't overflow.
        index = index * 10 + size_t(name[i] - '0');
    }
    return index;
}

// Gauge 3 in generation 2 at version 5 gives "/api/gauge/3.png?v=2.5". The query makes the URL
// change whenever the picture does, so a page that compares URLs knows what to fetch again.
std::string picture_url(std::string_view kind, size_t index, uint64_t generation,
                        uint64_t version) {
    return "/api/" + std::string(kind) + "/" + std::to_string(index) + ".png?v=" +
           std::to_string(generation) + "." + std::to_string(version);
}

// `log` and `log_sequences` run in parallel, one number for each entry. The comparison is strict,
// so a client passes the last number it has seen and does not get that entry twice.
json log_after(const Published& p, uint64_t after) {
    json log = json::array();
    for (size_t i = 0; i < p.log.size(); ++i)
        if (p.log_sequences[i] > after) log.push_back(p.log[i]);
    return log;
}

json state_document(const Published& p, uint64_t after) {
    return {{"generation", p.generation},
            {"load_error", p.load_error ? json(*p.load_error) : json(nullptr)},
            {"state", p.state},
            {"log", log_after(p, after)}};
}

}  // namespace

HttpResponse answer_panel(const ServedPanel& panel) {
    // Fetched once and used throughout, so that the report, the picture URLs and the versions all
    // belong to the same published state.
    const auto p = panel.published();
    json windows = json::array(), gauges = json::array();
    // A window without a picture gets null instead of being left out, so that position i in this
    // list is still window i.
    for (size_t i = 0; i < p->window_pictures.size(); ++i)
        windows.push_back(p->window_pictures[i].empty()
                              ? json(nullptr)
                              : json(picture_url("window", i, p->generation, 0)));
    for (size_t i = 0; i < p->gauge_pictures.size(); ++i)
        gauges.push_back(picture_url("gauge", i, p->generation, p->gauge_versions[i]));
    json document = state_document(*p, 0);
    document["report"] = p->report;
    document["editing"] = p->editing;
    document["overlay"] = p->overlay;
    document["overlay_legend"] = overlay_legend_json();
    document["pictures"] = {{"windows", windows}, {"gauges", gauges}};
    return json_answer(document);
}

// `after` limits only the log; the state and the gauges' URLs are sent in full each time. An empty
// text counts as 0.
HttpResponse answer_state(const ServedPanel& panel, std::string_view after_text) {
    auto after = parse_after(after_text);
    if (!after) return json_error(400, after.error().message);
    const auto p = panel.published();
    json document = state_document(*p, *after);
    json pictures = json::array();
    for (size_t i = 0; i < p->gauge_pictures.size(); ++i)
        pictures.push_back(picture_url("gauge", i, p->generation, p->gauge_versions[i]));
    document["pictures"] = {{"gauges", pictures}};
    return json_answer(document);
}

HttpResponse answer_gauge_picture(const ServedPanel& panel, std::string_view name) {
    const auto p = panel.published();
    const auto gauge = picture_index(name);
    // The tests must stay in this order: the index is read only if there is one, and the picture
    // only if the index is in range. An empty picture is answered like a gauge that does not
    // exist.
    if (!gauge || *gauge >= p->gauge_pictures.size() || p->gauge_pictures[*gauge].empty())
        return json_error(404, "no such gauge");
    return png_answer(p->gauge_pictures[*gauge]);
}

HttpResponse answer_window_picture(const ServedPanel& panel, std::string_view name) {
    const auto p = panel.published();
    const auto window = picture_index(name);
    if (!window || *window >= p->window_pictures.size() || p->window_pictures[*window].empty())
        return json_error(404, "no such window");
    return png_answer(p->window_pictures[*window]);
}

HttpResponse answer_click(ServedPanel& panel, std::string_view body) {
    auto request = parse_click(body);
    if (!request) return json_error(400, request.error().message);
    auto clicked = panel.click(request->gauge, request->x, request->y);
    if (!clicked) return json_error(409, clicked.error().text());
    const auto p = panel.published();
    // No sequence number is greater than the largest uint64_t, so the log in this answer is empty;
    // answer_window and answer_reset_windows do the same.
    json document = state_document(*p, ~uint64_t(0));
    document["logged"] = clicked->logged;
    return json_answer(document);
}

HttpResponse answer_needle(ServedPanel& panel, std::string_view body) {
    auto request = parse_needle(body);
    if (!request) return json_error(400, request.error().message);
    // The flag set by parse_needle says how to take the number: as a reading on the dial, or as
    // the simulator's value.
    auto needle = request->reading
                      ? panel.set_needle_reading(request->gauge, request->needle, request->value)
                      : panel.set_needle(request->gauge, request->needle, request->value);
    if (!needle) return json_error(409, needle.error().text());
    const auto p = panel.published();
    return json_answer(
        {{"needle", *needle},
         {"picture", picture_url("gauge", request->gauge, p->generation,
                                 p->gauge_versions.at(request->gauge))}});
}

// The answer carries the whole state, not just the window that was changed.
HttpResponse answer_window(ServedPanel& panel, std::string_view body) {
    auto request = parse_window(body);
    if (!request) return json_error(400, request.error().message);
    if (auto shown = panel.show_window(request->window, request->visible); !shown)
        return json_error(409, shown.error().text());
    return json_answer(state_document(*panel.published(), ~uint64_t(0)));
}

HttpResponse answer_reset_windows(ServedPanel& panel, std::string_view) {
    panel.reset_windows();
    return json_answer(state_document(*panel.published(), ~uint64_t(0)));
}

// An empty published() means the first load is still going on; otherwise an earlier panel exists
// and is being replaced, and the message says so. The 503 with Retry-After asks the client to come
// back in a second, and `loading` lets it tell this wait from other errors without reading the
// message.
HttpResponse answer_loading(const ServedPanel& panel) {
    const std::string message =
        panel.published()
            ? "the panel is being read anew after a change to its files; try again in a moment"
            : "the panel is still loading: its modules are loaded and its gauges set up; it is "
              "shown when they are all ready";
    const json body{{"error", message}, {"loading", true}};
    return {503,
            "application/json",
            body.dump() + "\n",
            {{"Cache-Control", "no-store"}, {"Retry-After", "1"}},
            {}};
}

}  // namespace panelhost::serve
