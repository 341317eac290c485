#pragma once
// Two network namespaces of this test's own, joined by a veth pair: the
// server's side at kServerAddress, the client's at kClientAddress, one /24
// between them, loopback up in each. Whatever runs inside reaches nothing
// beyond the pair; both go when the object does. Making them needs root.
#include <QStringList>
#include <string>

class CNamespacePair {
public:
    static constexpr const char* kServerAddress = "10.213.0.1";
    static constexpr const char* kClientAddress = "10.213.0.2";

    CNamespacePair();
    ~CNamespacePair();
    CNamespacePair(const CNamespacePair&) = delete;
    CNamespacePair& operator=(const CNamespacePair&) = delete;

    bool Ok() const { return m_strWhyNot.empty(); }
    // Why the namespaces could not be made.
    const std::string& WhyNot() const { return m_strWhyNot; }

    // The launcher that runs a program on either side ("ip netns exec NAME").
    QStringList ServerSide() const { return {"ip", "netns", "exec", m_server}; }
    QStringList ClientSide() const { return {"ip", "netns", "exec", m_client}; }

private:
    bool Run(const QStringList& args);

    QString m_server;
    QString m_client;
    std::string m_strWhyNot;
};
