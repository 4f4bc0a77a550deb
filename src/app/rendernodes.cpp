// SPDX-License-Identifier: MIT
#include "app/rendernodes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#if __has_include(<sys/sysmacros.h>)
#include <sys/sysmacros.h>
#endif
#endif

using namespace Qt::StringLiterals;

namespace RendererChoice {

// Reads device names, drivers and access rights from /dev and sysfs by path: renderNodes() goes
// from node names to their drivers, deviceOf() from an open descriptor back to the same two names.
QList<RenderNode> renderNodes()
{
    QList<RenderNode> nodes;
#ifdef Q_OS_UNIX
    // Device nodes are neither regular files nor folders, so without QDir::System the listing
    // would leave them out.
    const QDir devices(u"/dev/dri"_s, u"renderD*"_s, QDir::Name, QDir::System | QDir::NoDotAndDotDot);
    for (const QString &name : devices.entryList()) {
        RenderNode node;
        node.name = name.toLatin1();
        // The driver is the last part of the link's target, so ".../drivers/i915" gives "i915";
        // without a link it stays empty.
        const QString driver = QFile::symLinkTarget(u"/sys/class/drm/%1/device/driver"_s.arg(name));
        node.driver = QFileInfo(driver).fileName().toLatin1();
        node.usable = ::access(QFile::encodeName(devices.filePath(name)).constData(), R_OK | W_OK) == 0;
        nodes.append(node);
    }
#endif
    return nodes;
}

RenderNode deviceOf([[maybe_unused]] int fd)
{
    RenderNode device{.usable = true};
#ifdef Q_OS_UNIX
    struct stat status{};
    // A descriptor that is no character device comes back usable, with name and driver empty.
    if (fstat(fd, &status) != 0 || !S_ISCHR(status.st_mode))
        return device;
    const QString sysfs = u"/sys/dev/char/%1:%2"_s.arg(major(status.st_rdev)).arg(minor(status.st_rdev));
    device.name = QFileInfo(QFile::symLinkTarget(sysfs)).fileName().toLatin1();
    device.driver = QFileInfo(QFile::symLinkTarget(sysfs + u"/device/driver"_s)).fileName().toLatin1();
#endif
    return device;
}

bool paravirtualGpu()
{
#ifdef Q_OS_UNIX
    return ::access("/dev/dxg", F_OK) == 0;
#else
    return false;
#endif
}

} // namespace RendererChoice
