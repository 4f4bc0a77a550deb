// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class FrameKeyAttached;

// Names one page frame. A frame binds itself to the key with the attached property
// `FrameKey.key`; the key then reaches that frame only while the frame exists, and asks it to
// open its drawer through the frame's `FrameKey.drawerRequested` signal.
class FrameKey : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A frame key belongs to its MenuController.")
    QML_ATTACHED(FrameKeyAttached)

public:
    using QObject::QObject;

    // Whether a frame bearing this key exists.
    bool isMounted() const;

    // Asks the frame bearing the key to open its drawer, if it offers one and it is closed;
    // returns false when no frame bears the key.
    bool requestDrawer();

    static FrameKeyAttached *qmlAttachedProperties(QObject *frame);

private:
    friend class FrameKeyAttached;
    void bind(FrameKeyAttached *frame);
    void unbind(FrameKeyAttached *frame);

    QPointer<FrameKeyAttached> m_frame;
};

// What a page frame tells its key (which key it bears), and what the key asks of the frame.
class FrameKeyAttached : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS

    // The key this frame bears.
    Q_PROPERTY(FrameKey *key READ key WRITE setKey NOTIFY keyChanged FINAL)

public:
    explicit FrameKeyAttached(QObject *frame);
    ~FrameKeyAttached() override;

    FrameKey *key() const { return m_key; }
    void setKey(FrameKey *key);

Q_SIGNALS:
    void keyChanged();
    // The frame opens its drawer, if it offers one and it is closed.
    void drawerRequested();

private:
    QPointer<FrameKey> m_key;
};
