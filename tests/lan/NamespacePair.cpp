/*
 * Builds two network namespaces joined by a veth pair, by running the ip tool once per step, and
 * deletes them again on destruction. Construction stops at the first step that fails and does not
 * throw; Run keeps that step's message, and an empty message is what marks the pair as usable.
 */
#include "NamespacePair.h"

#include <QCoreApplication>
#include <QProcess>

CNamespacePair::CNamespacePair()
{
    // The process ID keeps test programs running side by side apart. It also keeps interface names
    // short, as Linux allows 15 characters: "lcs4194304" has 10.
    const QString tag = QString::number(QCoreApplication::applicationPid());
    m_server = "lanchat-s" + tag;
    m_client = "lanchat-c" + tag;
    const QString serverEnd = "lcs" + tag;
    const QString clientEnd = "lcc" + tag;
    // The pair is made inside the server's namespace, its peer moved at once
    // to the client's: no end ever sits in this machine's own namespace.
    const bool bMade = Run({"netns", "add", m_server}) && Run({"netns", "add", m_client}) &&
                       Run({"-n", m_server, "link", "add", serverEnd, "type", "veth", "peer", "name",
                            clientEnd, "netns", m_client});
    if (!bMade)
        return;
    for (const auto& [ns, end, address] : {std::tuple{m_server, serverEnd, QString(kServerAddress)},
                                           std::tuple{m_client, clientEnd, QString(kClientAddress)}}) {
        if (!Run({"-n", ns, "addr", "add", address + "/24", "broadcast", "+", "dev", end}) ||
            !Run({"-n", ns, "link", "set", end, "up"}) || !Run({"-n", ns, "link", "set", "lo", "up"}))
            return;
    }
}

CNamespacePair::~CNamespacePair()
{
    // The veth pair goes with its namespaces.
    QProcess::execute("ip", {"netns", "delete", m_server});
    QProcess::execute("ip", {"netns", "delete", m_client});
}

bool CNamespacePair::Run(const QStringList& args)
{
    QProcess ip;
    ip.start("ip", args);
    const bool bOk = ip.waitForFinished(10000) && ip.exitStatus() == QProcess::NormalExit && ip.exitCode() == 0;
    // Only the first failure is kept, as it is the cause of what follows.
    if (!bOk && m_strWhyNot.empty()) {
        m_strWhyNot = "cannot make network namespaces (root and iproute2 needed): ip " +
                      args.join(' ').toStdString() + ": " +
                      (ip.error() == QProcess::FailedToStart ? ip.errorString().toStdString()
                                                             : ip.readAllStandardError().trimmed().toStdString());
    }
    return bOk;
}
