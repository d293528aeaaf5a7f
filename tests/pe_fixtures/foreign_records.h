// The records of a gauge module as another author might declare them,
// written from the published record layouts: plain words, one struct per
// record, each size and field offset checked when the fixture is built.
// Nothing here is shared with the modules or the host.
#pragma once

#include <stddef.h>
#include <stdint.h>

#define FOREIGN_CALL __attribute__((stdcall))
#define FOREIGN_RECORD __attribute__((packed))

typedef uint32_t(FOREIGN_CALL* Routine)(void);
typedef uint32_t(FOREIGN_CALL* WordRoutine)(uint32_t word);
typedef double(FOREIGN_CALL* Reading)(void* source);
typedef uint32_t(FOREIGN_CALL* Click)(void* context, uint32_t flags);
typedef void(FOREIGN_CALL* Service)(void* header, uint32_t code, uint32_t extra);
typedef void(FOREIGN_CALL* Hook)(void);

// The 60 bytes every element record begins with.
typedef struct FOREIGN_RECORD {
    uint32_t kind;  // 0 image, 1 needle; other numbers are kinds of other hosts
    uint32_t bitmap;
    int32_t x, y;
    int32_t host_x, host_y;
    int32_t pivot_x, pivot_y;
    const void* owner;  // the gauge header
    void* host_link;
    void* const* children;  // null-ended, or null
    const void* failures;
    uint32_t flags;  // 1: pure black is not drawn
    uint32_t spare[2];
} ElementHead;

typedef struct FOREIGN_RECORD {
    ElementHead head;
    void* loaded;
    uint32_t spare[4];
} Image610;

typedef struct FOREIGN_RECORD {
    ElementHead head;
    void* loaded;
    uint32_t spare[8];
} Image800;

typedef struct FOREIGN_RECORD {
    int32_t x, y;
    double value;
    double host_value;
} CalibrationPoint;

typedef struct FOREIGN_RECORD {
    ElementHead head;
    uint32_t token;
    uint32_t host_a, host_b;
    double value;
    double host_value;
    Reading reading;
    uint32_t spare_a[5];
    const CalibrationPoint* points;
    uint32_t point_count;
    int32_t rate;
    uint32_t spare_b[25];
} Needle;

typedef struct FOREIGN_RECORD {
    uint32_t key;
    uint32_t action;
} Failure;

typedef struct FOREIGN_RECORD {
    uint32_t kind;  // 0 end, 1 parent, 2 child, 3 close
    int32_t x, y, width, height;
    int32_t cursor;
    uint32_t help;
    uint32_t flags;
    uint32_t event;
    Click click;
    uint32_t data;
} MouseArea;

typedef struct FOREIGN_RECORD {
    uint32_t version;  // 610
    const char* name;
    void* const* elements;
    Routine query;
    WordRoutine install;
    Routine initialize;
    Routine update;
    WordRoutine generate;
    Routine draw;
    Routine kill;
    uint32_t spare_a;
    uint32_t size;
    uint32_t spare_b[10];
} Header610;

typedef struct FOREIGN_RECORD {
    uint32_t version;  // 800
    const char* name;
    void* const* elements;
    void* routines[7];
    uint32_t spare_a;
    uint32_t size;
    uint32_t spare_b[8];
    const MouseArea* areas;
    Service service;
    uint32_t user;
    const char* parameters;
    uint32_t spare_c[52];
} Header800;

typedef struct FOREIGN_RECORD {
    uint32_t id;
    void* table;
} ImportEntry;

// A ModuleLinkage with room for five gauges and the null after them.
typedef struct FOREIGN_RECORD {
    uint32_t id;
    Hook init;
    Hook deinit;
    uint32_t flags;
    uint32_t version;
    uint32_t link_version;
    void* gauges[6];
} Linkage5;

_Static_assert(sizeof(ElementHead) == 60, "ElementHead");
_Static_assert(offsetof(ElementHead, bitmap) == 4, "bitmap");
_Static_assert(offsetof(ElementHead, owner) == 32, "owner");
_Static_assert(offsetof(ElementHead, children) == 40, "children");
_Static_assert(offsetof(ElementHead, failures) == 44, "failures");
_Static_assert(offsetof(ElementHead, flags) == 48, "flags");
_Static_assert(sizeof(Image610) == 80, "Image610");
_Static_assert(offsetof(Image610, loaded) == 60, "loaded");
_Static_assert(sizeof(Image800) == 96, "Image800");
_Static_assert(sizeof(CalibrationPoint) == 24, "CalibrationPoint");
_Static_assert(offsetof(CalibrationPoint, value) == 8, "value");
_Static_assert(sizeof(Needle) == 224, "Needle");
_Static_assert(offsetof(Needle, token) == 60, "token");
_Static_assert(offsetof(Needle, value) == 72, "value");
_Static_assert(offsetof(Needle, reading) == 88, "reading");
_Static_assert(offsetof(Needle, points) == 112, "points");
_Static_assert(offsetof(Needle, point_count) == 116, "point_count");
_Static_assert(offsetof(Needle, rate) == 120, "rate");
_Static_assert(sizeof(Failure) == 8, "Failure");
_Static_assert(sizeof(MouseArea) == 44, "MouseArea");
_Static_assert(offsetof(MouseArea, cursor) == 20, "cursor");
_Static_assert(offsetof(MouseArea, click) == 36, "click");
_Static_assert(sizeof(Header610) == 88, "Header610");
_Static_assert(offsetof(Header610, install) == 16, "install");
_Static_assert(offsetof(Header610, size) == 44, "size");
_Static_assert(sizeof(Header800) == 304, "Header800");
_Static_assert(offsetof(Header800, areas) == 80, "areas");
_Static_assert(offsetof(Header800, service) == 84, "service");
_Static_assert(offsetof(Header800, parameters) == 92, "parameters");
_Static_assert(sizeof(ImportEntry) == 8, "ImportEntry");
_Static_assert(offsetof(Linkage5, gauges) == 24, "gauges");

// Code that no host of this process may run. Run here, it would leave this
// marker file in the current folder through the Linux kernel's own call
// (which a Windows loader never reaches: the instruction faults there) and
// then call functions it imports, whose addresses nothing has filled in,
// which faults.
#define FOREIGN_MARKER "panelhost-ran-foreign-code"
