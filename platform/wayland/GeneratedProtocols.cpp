// The interface descriptions wayland-scanner generates from protocols/*.xml, compiled here.
// The generated code is C; its client headers declare the interfaces with C linkage first,
// so the definitions below keep external C linkage when compiled as C++.

#include "ext-data-control-v1-client.h"
#include "wlr-data-control-unstable-v1-client.h"

#include <stdint.h>
#include <stdlib.h>
#include <wayland-util.h>

extern "C" {
#include "ext-data-control-v1-code.inc"
#include "wlr-data-control-unstable-v1-code.inc"
}
