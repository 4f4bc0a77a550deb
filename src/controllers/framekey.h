// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class FrameKeyAttached;

// Names one page frame. A frame binds itself to the key with the attached property
// `FrameKey.key`; the key then reaches that frame, and its drawer, only while the frame exists.
class FrameKey : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A frame key belongs to its MenuController.")
    QML_ATTACHED(FrameKeyAttached)

    Q_PROPERTY(bool mounted READ isMounted NOTIFY mountedChanged)

public:
    using QObject::QObject;

    // Whether a frame bearing this key exists.
    bool isMounted() const;

    // The frame's drawer, or null when there is no frame or the frame has no drawer.
    QObject *drawer() const;

    static FrameKeyAttached *qmlAttachedProperties(QObject *frame);

Q_SIGNALS:
    void mountedChanged();

private:
    friend class FrameKeyAttached;
    void bind(FrameKeyAttached *frame);
    void unbind(FrameKeyAttached *frame);

    QPointer<FrameKeyAttached> m_frame;
};

// What a page frame tells its key: which key it bears and which drawer it offers.
class FrameKeyAttached : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS

    // The key this frame bears.
    Q_PROPERTY(FrameKey *key READ key WRITE setKey NOTIFY keyChanged)
    // The frame's drawer (a Drawer), or null when the frame offers none.
    Q_PROPERTY(QObject *drawer READ drawer WRITE setDrawer NOTIFY drawerChanged)

public:
    explicit FrameKeyAttached(QObject *frame);
    ~FrameKeyAttached() override;

    FrameKey *key() const { return m_key; }
    void setKey(FrameKey *key);

    QObject *drawer() const { return m_drawer; }
    void setDrawer(QObject *drawer);

Q_SIGNALS:
    void keyChanged();
    void drawerChanged();

private:
    QPointer<FrameKey> m_key;
    QPointer<QObject> m_drawer;
};
