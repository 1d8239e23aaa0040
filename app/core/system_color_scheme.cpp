#include "core/system_color_scheme.h"

#include <QDBusArgument>
#include <QDBusMessage>

namespace {
// Short enough not to hold up the first frame when no portal answers.
constexpr int kReadTimeoutMs = 250;

QVariant unwrap(QVariant value)
{
    // Read() wraps the value twice, ReadOne() once; the signal hands it over once.
    for (int i = 0; i < 4; ++i) {
        if (value.userType() == qMetaTypeId<QDBusVariant>())
            value = value.value<QDBusVariant>().variant();
        else if (value.userType() == qMetaTypeId<QDBusArgument>()) {
            const QDBusArgument arg = value.value<QDBusArgument>();
            if (arg.currentType() != QDBusArgument::VariantType)
                break;
            QDBusVariant inner;
            arg >> inner;
            value = inner.variant();
        } else {
            break;
        }
    }
    return value;
}
}  // namespace

SystemColorScheme &SystemColorScheme::instance()
{
    static SystemColorScheme *watcher = new SystemColorScheme(QDBusConnection::sessionBus(), kService);
    return *watcher;
}

SystemColorScheme::SystemColorScheme(QDBusConnection bus, QString service, QObject *parent)
    : QObject(parent), m_bus(std::move(bus)), m_service(std::move(service))
{
    if (!m_bus.isConnected())
        return;
    m_bus.connect(m_service, kPath, kInterface, QStringLiteral("SettingChanged"), this,
                  SLOT(onSettingChanged(QString, QString, QDBusVariant)));
    readNow();
}

bool SystemColorScheme::isDarkValue(const QVariant &value)
{
    const QVariant v = unwrap(value);
    switch (v.metaType().id()) {
    case QMetaType::UInt:
    case QMetaType::Int:
    case QMetaType::ULongLong:
    case QMetaType::LongLong:
    case QMetaType::UShort:
    case QMetaType::Short:
    case QMetaType::UChar:
        return v.toLongLong() == 1;
    default:
        return false;
    }
}

void SystemColorScheme::readNow()
{
    // ReadOne is the current call; older portals have only Read, which nests the value once more.
    for (const char *method : {"ReadOne", "Read"}) {
        QDBusMessage call = QDBusMessage::createMethodCall(m_service, kPath, kInterface, QLatin1String(method));
        call << kNamespace << kKey;
        const QDBusMessage reply = m_bus.call(call, QDBus::Block, kReadTimeoutMs);
        if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()) {
            update(isDarkValue(reply.arguments().constFirst()));
            return;
        }
        // No portal at all: asking again by the older name would only wait once more.
        if (reply.errorName() != QLatin1String("org.freedesktop.DBus.Error.UnknownMethod"))
            return;
    }
}

void SystemColorScheme::onSettingChanged(const QString &nameSpace, const QString &key, const QDBusVariant &value)
{
    if (nameSpace == kNamespace && key == kKey)
        update(isDarkValue(value.variant()));
}

void SystemColorScheme::update(bool dark)
{
    if (m_dark == dark)
        return;
    m_dark = dark;
    emit changed(dark);
}
