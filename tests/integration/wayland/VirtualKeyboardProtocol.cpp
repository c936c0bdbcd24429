// The interface description wayland-scanner generates from
// protocols/virtual-keyboard-unstable-v1.xml, compiled here with C linkage.

#include "virtual-keyboard-unstable-v1-client.h"

#include <stdint.h>
#include <stdlib.h>
#include <wayland-util.h>

extern "C" {
#include "virtual-keyboard-unstable-v1-code.inc"
}
