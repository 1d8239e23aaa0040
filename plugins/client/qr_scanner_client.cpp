#include "plugins/client/qr_scanner_client.h"

#include "plugins/plugin_channels.h"

namespace plugins {

QrScannerClient::QrScannerClient(engine::BinaryMessenger *messenger, QObject *parent)
    : QObject(parent), m_channel(channels::qrScanner, messenger)
{
}

QCoro::Task<void> QrScannerClient::start() const { co_await m_channel.call(QStringLiteral("start")); }

QCoro::Task<void> QrScannerClient::stop() const { co_await m_channel.call(QStringLiteral("stop")); }

QCoro::Task<void> QrScannerClient::toggleTorch() const { co_await m_channel.call(QStringLiteral("toggleTorch")); }

QCoro::Task<bool> QrScannerClient::hasCamera() const
{
    const QVariant state = co_await m_channel.call(QStringLiteral("state"));
    co_return state.toMap().value(QStringLiteral("hasCamera")).toBool();
}

}  // namespace plugins
