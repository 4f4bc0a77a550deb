// SPDX-License-Identifier: MIT
#pragma once

#include "app/rendererchoice.h"

#include <QList>

// What the kernel says of the devices the desk could draw on, from /dev and sysfs. Nothing here
// opens a device: opening a node wakes a GPU that sleeps to save power (the second GPU of a
// laptop). Empty on systems without them.
namespace RendererChoice {

// The render nodes, their kernel drivers, and whether this user may open them.
QList<RenderNode> renderNodes();

// The device an open file is, and its kernel driver; usable, since it is open.
RenderNode deviceOf(int fd);

// Whether a GPU is reached through a paravirtual device rather than a render node (/dev/dxg).
bool paravirtualGpu();

} // namespace RendererChoice
