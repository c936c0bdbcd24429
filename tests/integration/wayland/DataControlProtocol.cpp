// The interface description wayland-scanner generates from
// platform/wayland/protocols/wlr-data-control-unstable-v1.xml, compiled here with C linkage.

#include "wlr-data-control-unstable-v1-client.h"

#include <stdint.h>
#include <stdlib.h>
#include <wayland-util.h>

extern "C" {
#include "wlr-data-control-unstable-v1-code.inc"
}
