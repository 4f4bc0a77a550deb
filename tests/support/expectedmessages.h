// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QMutex>
#include <QRegularExpression>
#include <QStringList>
#include <QtGlobal>

#include <optional>

// Takes the console messages a test provokes on purpose off the console while it lives, and
// counts them: a fault may be reported once or, when a view is built twice, twice. Every other
// message goes on to the test's own handler, so an unexpected warning still fails the test.
class ExpectedMessages
{
public:
    // A message is expected when its category, its text and its level match one of the patterns.
    struct Pattern
    {
        QString category; // empty: any category
        QRegularExpression text;
        std::optional<QtMsgType> level = std::nullopt; // empty: any level
    };

    explicit ExpectedMessages(QList<Pattern> patterns);
    ~ExpectedMessages();
    ExpectedMessages(const ExpectedMessages &) = delete;
    ExpectedMessages &operator=(const ExpectedMessages &) = delete;

    // How many messages matched the pattern at `index`.
    int count(qsizetype index) const;
    // Every message taken off the console, for failure reports.
    QStringList taken() const;

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message);

    mutable QMutex m_mutex; // pictures may be decoded, and reported, on other threads
    QList<Pattern> m_patterns;
    QList<int> m_counts;
    QStringList m_taken;
    QtMessageHandler m_previous = nullptr;
};
