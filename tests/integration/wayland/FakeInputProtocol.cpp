// The interface description wayland-scanner generates from Plasma's fake-input.xml, compiled
// here with C linkage.

#include "fake-input-client.h"

#include <stdint.h>
#include <stdlib.h>
#include <wayland-util.h>

extern "C" {
#include "fake-input-code.inc"
}
