// SPDX-License-Identifier: MIT
#include "controllers/framekey.h"

bool FrameKey::isMounted() const
{
    return !m_frame.isNull();
}

bool FrameKey::requestDrawer()
{
    if (!m_frame)
        return false;
    Q_EMIT m_frame->drawerRequested();
    return true;
}

FrameKeyAttached *FrameKey::qmlAttachedProperties(QObject *frame)
{
    return new FrameKeyAttached(frame);
}

void FrameKey::bind(FrameKeyAttached *frame)
{
    m_frame = frame;
}

void FrameKey::unbind(FrameKeyAttached *frame)
{
    // A newer frame may already bear the key; only the current one lets go of it.
    if (m_frame == frame)
        m_frame = nullptr;
}

FrameKeyAttached::FrameKeyAttached(QObject *frame)
    : QObject(frame)
{
}

FrameKeyAttached::~FrameKeyAttached()
{
    if (m_key)
        m_key->unbind(this);
}

void FrameKeyAttached::setKey(FrameKey *key)
{
    if (m_key == key)
        return;
    if (m_key)
        m_key->unbind(this);
    m_key = key;
    if (m_key)
        m_key->bind(this);
    Q_EMIT keyChanged();
}

