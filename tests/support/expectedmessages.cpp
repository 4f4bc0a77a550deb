// SPDX-License-Identifier: MIT
#include "expectedmessages.h"

namespace {
// Stands in as Qt's message handler while an instance lives, counts and keeps the messages that
// match a pattern, and hands the others to the handler it replaced. A message handler is a plain
// function, so it reaches the instance through this pointer.
ExpectedMessages *s_current = nullptr;
}

ExpectedMessages::ExpectedMessages(QList<Pattern> patterns)
    : m_patterns(std::move(patterns))
    , m_counts(m_patterns.size(), 0)
{
    Q_ASSERT(!s_current);
    s_current = this;
    m_previous = qInstallMessageHandler(&ExpectedMessages::handle);
}

ExpectedMessages::~ExpectedMessages()
{
    qInstallMessageHandler(m_previous);
    s_current = nullptr;
}

int ExpectedMessages::count(qsizetype index) const
{
    QMutexLocker lock(&m_mutex);
    return m_counts.at(index);
}

QStringList ExpectedMessages::taken() const
{
    QMutexLocker lock(&m_mutex);
    return m_taken;
}

void ExpectedMessages::handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    ExpectedMessages *self = s_current;
    const QString category = QString::fromUtf8(context.category ? context.category : "default");
    if (self) {
        QMutexLocker lock(&self->m_mutex);
        for (qsizetype i = 0; i < self->m_patterns.size(); ++i) {
            const Pattern &pattern = self->m_patterns.at(i);
            // The first match takes the message: one that fits two patterns counts for the earlier
            // only.
            if ((pattern.category.isEmpty() || pattern.category == category) && (!pattern.level || *pattern.level == type)
                && pattern.text.match(message).hasMatch()) {
                ++self->m_counts[i];
                self->m_taken.append(category + QStringLiteral(": ") + message);
                return;
            }
        }
    }
    // The lock is released by now, so the previous handler may itself log without a deadlock.
    if (self && self->m_previous)
        self->m_previous(type, context, message);
}
