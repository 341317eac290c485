#include "client/app/LastServer.h"

#include "protocol/Cp932.h"

#include <QSettings>

namespace {

// Per user, in the desktop's place for settings: $XDG_CONFIG_HOME/Mirelt/Mirelt.conf.
const QString kProgram = QStringLiteral("Mirelt");
const QString kAddressKey = QStringLiteral("lastServer/address");
const QString kPortKey = QStringLiteral("lastServer/port");
constexpr int kHighestPort = 65535;

} // namespace

std::optional<SServerAddress> CLastServer::Read() const
{
    const QSettings settings(kProgram, kProgram);
    bool bNumber = false;
    int nPort = settings.value(kPortKey).toInt(&bNumber);
    QString address = settings.value(kAddressKey).toString();
    if (!bNumber || nPort < 1 || nPort > kHighestPort || address.isEmpty())
        return std::nullopt;
    return SServerAddress{cp932::FromUtf8(address.toStdString()), nPort};
}

void CLastServer::Remember(const SServerAddress& server)
{
    QSettings settings(kProgram, kProgram);
    settings.setValue(kAddressKey, QString::fromStdString(cp932::ToUtf8(server.strAddress)));
    settings.setValue(kPortKey, server.nPort);
}
