// SPDX-License-Identifier: MIT
#include "splash/routepreparation.h"

#include "app/logging.h"

#include <QQmlContext>
#include <QQmlEngine>

// Places the made item beside the splash before its bindings run, so it lays out in the window
// from the start.
class RoutePreparation::Incubator : public QQmlIncubator
{
public:
    explicit Incubator(RoutePreparation *preparation)
        : QQmlIncubator(Asynchronous)
        , m_preparation(preparation)
    {
    }

protected:
    void setInitialState(QObject *object) override
    {
        // The QObject parent owns the object, so it is deleted with the preparation; the visual
        // parent set next only decides where the item is drawn.
        object->setParent(m_preparation);
        if (auto *item = qobject_cast<QQuickItem *>(object); item && m_preparation->m_splash)
            item->setParentItem(m_preparation->m_splash->parentItem());
    }

    void statusChanged(Status status) override
    {
        if (status == Ready)
            m_preparation->completed(object());
        else if (status == Error)
            m_preparation->fail(errors());
    }

private:
    RoutePreparation *m_preparation;
};

RoutePreparation::RoutePreparation(QObject *parent)
    : QObject(parent)
{
}

// An incubation still running is abandoned with its objects; a made item goes as a child.
RoutePreparation::~RoutePreparation() = default;

// The source is read once, in start(); a later change is announced but loads nothing.
void RoutePreparation::setSource(const QUrl &source)
{
    if (m_source == source)
        return;
    m_source = source;
    Q_EMIT sourceChanged();
}

void RoutePreparation::setSplash(QQuickItem *splash)
{
    if (m_splash == splash)
        return;
    m_splash = splash;
    Q_EMIT splashChanged();
}

// Loads the component, whose Ready status leads to create(); the incubator then reports to
// completed() or fail().
void RoutePreparation::start()
{
    if (m_started)
        return;
    // Set before the checks below, so a start without an engine or splash also uses up the one
    // attempt.
    m_started = true;
    QQmlEngine *engine = qmlEngine(this);
    if (!engine || !m_splash) {
        qCWarning(lcRoute) << "the desk cannot be made: no engine or no splash page to take over from";
        return;
    }
    const QQmlContext *context = qmlContext(this);
    m_component = new QQmlComponent(engine, this);
    // Connected before loadUrl(), so no status change of the load is missed.
    connect(m_component, &QQmlComponent::statusChanged, this, [this](QQmlComponent::Status status) {
        if (status == QQmlComponent::Ready)
            create();
        else if (status == QQmlComponent::Error)
            fail(m_component->errors());
    });
    m_component->loadUrl(context ? context->resolvedUrl(m_source) : m_source, QQmlComponent::Asynchronous);
}

void RoutePreparation::create()
{
    // Held in a member because create() only borrows the incubator, and destroying it would
    // abandon the incubation.
    m_incubator = std::make_unique<Incubator>(this);
    // Initial properties are set before the bindings are evaluated, so these can already read the
    // splash.
    m_incubator->setInitialProperties({{QStringLiteral("splash"), QVariant::fromValue(m_splash.data())}});
    m_component->create(*m_incubator, qmlContext(this));
}

// Compile errors and creation errors both end here; itemChanged() is not emitted and start() does
// not try again.
void RoutePreparation::fail(const QList<QQmlError> &errors)
{
    QStringList lines;
    for (const QQmlError &error : errors)
        lines.append(error.toString());
    qCWarning(lcRoute).noquote() << "the desk could not be made; the splash stays:" << lines.join(u"; ");
}

void RoutePreparation::completed(QObject *object)
{
    m_item = qobject_cast<QQuickItem *>(object);
    if (!m_item) {
        qCWarning(lcRoute) << "the desk could not be made; the splash stays: its root is not an item";
        // Already a child of the preparation, the object would otherwise stay in memory as long as
        // that does.
        delete object;
        return;
    }
    Q_EMIT itemChanged();
}
