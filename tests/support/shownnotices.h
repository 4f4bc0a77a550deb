// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>

class QQuickItem;
class QQuickWindow;

// The notices a running desk shows at the bottom of its window, as a user sees them come up one
// after another: each is counted, with its text, when it appears.
class ShownNotices : public QObject
{
public:
    // Watches the desk's window from now on; the notice bar must have been made.
    explicit ShownNotices(QQuickWindow *window);

    // The text of each notice that has come up since, in turn.
    QStringList texts() const { return m_texts; }
    int count() const { return int(m_texts.size()); }
    // Whether a notice is on screen now.
    bool showing() const;

private:
    QPointer<QQuickItem> m_bar;
    QPointer<QQuickItem> m_text;
    QStringList m_texts;
};
