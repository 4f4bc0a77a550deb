// SPDX-License-Identifier: MIT
#include "shownnotices.h"

#include "deskitems.h"

#include <QQuickItem>
#include <QTest>

ShownNotices::ShownNotices(QQuickWindow *window)
    : m_bar(DeskItems::findItem(window, QStringLiteral("snackBar")))
    , m_text(DeskItems::findItem(window, QStringLiteral("noticeText")))
{
    QVERIFY2(m_bar && m_text, "the desk's notice bar has not been made");
    // A notice that follows another comes up as the other leaves: the bar is hidden and shown
    // again, its text already the new one's.
    connect(m_bar, &QQuickItem::visibleChanged, this, [this] {
        if (m_bar->isVisible())
            m_texts.append(m_text->property("text").toString());
    });
}

bool ShownNotices::showing() const
{
    return m_bar && m_bar->isVisible();
}
