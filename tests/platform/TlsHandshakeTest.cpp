// OpenSSL as both builds link it (Debian's libssl on Linux, the static
// mingw-w64 build on Windows): an Ed25519 certificate made in memory, a
// TLS 1.3 handshake between two SSL objects joined by a BIO pair, and bytes
// through it each way.
#include <gtest/gtest.h>
#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <array>
#include <memory>
#include <string>

namespace {

struct Free {
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
  void operator()(X509* certificate) const { X509_free(certificate); }
  void operator()(SSL_CTX* context) const { SSL_CTX_free(context); }
  void operator()(SSL* ssl) const { SSL_free(ssl); }
};
template <typename T> using Owned = std::unique_ptr<T, Free>;

Owned<X509> SelfSigned(EVP_PKEY* key) {
  Owned<X509> certificate(X509_new());
  X509_set_version(certificate.get(), 2);
  ASN1_INTEGER_set(X509_get_serialNumber(certificate.get()), 1);
  X509_gmtime_adj(X509_getm_notBefore(certificate.get()), 0);
  X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 3600);
  X509_NAME* name = X509_get_subject_name(certificate.get());
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>("Kovalt"), -1, -1, 0);
  X509_set_issuer_name(certificate.get(), name);
  X509_set_pubkey(certificate.get(), key);
  // Ed25519 signs the whole message: no separate digest.
  if (X509_sign(certificate.get(), key, nullptr) <= 0) return nullptr;
  return certificate;
}

// A server context with an Ed25519 certificate made here, speaking no
// version above maxVersion.
Owned<SSL_CTX> ServerContext(EVP_PKEY* key, int maxVersion) {
  Owned<X509> certificate = SelfSigned(key);
  Owned<SSL_CTX> context(SSL_CTX_new(TLS_server_method()));
  SSL_CTX_set_max_proto_version(context.get(), maxVersion);
  if (!certificate || SSL_CTX_use_certificate(context.get(), certificate.get()) != 1 ||
      SSL_CTX_use_PrivateKey(context.get(), key) != 1) {
    return nullptr;
  }
  return context;
}

// A client of TLS 1.3 alone that takes any certificate.
Owned<SSL_CTX> ClientContext() {
  Owned<SSL_CTX> context(SSL_CTX_new(TLS_client_method()));
  SSL_CTX_set_min_proto_version(context.get(), TLS1_3_VERSION);
  SSL_CTX_set_verify(context.get(), SSL_VERIFY_NONE, nullptr);
  return context;
}

// The two ends of one connection, joined in memory.
struct Connection {
  Connection(SSL_CTX* clientContext, SSL_CTX* serverContext)
      : client(SSL_new(clientContext)), server(SSL_new(serverContext)) {
    BIO *clientEnd = nullptr, *serverEnd = nullptr;
    BIO_new_bio_pair(&clientEnd, 0, &serverEnd, 0);
    SSL_set_bio(client.get(), clientEnd, clientEnd);
    SSL_set_bio(server.get(), serverEnd, serverEnd);
    SSL_set_connect_state(client.get());
    SSL_set_accept_state(server.get());
  }
  Owned<SSL> client, server;
};

// Steps both ends until each has finished its handshake; false when one
// fails or they stop making progress.
bool Handshake(SSL* client, SSL* server) {
  bool clientDone = false, serverDone = false;
  for (int round = 0; round < 20 && !(clientDone && serverDone); ++round) {
    for (auto [ssl, done] : {std::pair{client, &clientDone}, std::pair{server, &serverDone}}) {
      if (*done) continue;
      const int result = SSL_do_handshake(ssl);
      if (result == 1) {
        *done = true;
      } else if (const int error = SSL_get_error(ssl, result);
                 error != SSL_ERROR_WANT_READ && error != SSL_ERROR_WANT_WRITE) {
        return false;
      }
    }
  }
  return clientDone && serverDone;
}

std::string Pass(SSL* from, SSL* to, const std::string& text) {
  if (SSL_write(from, text.data(), static_cast<int>(text.size())) != static_cast<int>(text.size())) return {};
  std::array<char, 256> buffer{};
  const int got = SSL_read(to, buffer.data(), static_cast<int>(buffer.size()));
  return got > 0 ? std::string(buffer.data(), static_cast<std::size_t>(got)) : std::string();
}

TEST(TlsHandshake, Tls13WithAnEd25519CertificateCarriesBytesEachWay) {
  Owned<EVP_PKEY> key(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"));
  ASSERT_TRUE(key);
  Owned<SSL_CTX> serverContext = ServerContext(key.get(), TLS1_3_VERSION);
  ASSERT_TRUE(serverContext);
  Owned<SSL_CTX> clientContext = ClientContext();
  Connection connection(clientContext.get(), serverContext.get());
  SSL* client = connection.client.get();
  SSL* server = connection.server.get();

  ASSERT_TRUE(Handshake(client, server));
  EXPECT_EQ(SSL_version(client), TLS1_3_VERSION);
  EXPECT_EQ(SSL_version(server), TLS1_3_VERSION);
  Owned<EVP_PKEY> seen(X509_get_pubkey(SSL_get0_peer_certificate(client)));
  ASSERT_TRUE(seen);
  EXPECT_EQ(EVP_PKEY_get_id(seen.get()), EVP_PKEY_ED25519);
  EXPECT_EQ(Pass(client, server, "LOGIN 太郎"), "LOGIN 太郎");
  EXPECT_EQ(Pass(server, client, "OK"), "OK");
}

TEST(TlsHandshake, AClientOfTls13AloneRefusesAServerThatStopsAtTls12) {
  Owned<EVP_PKEY> key(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"));
  Owned<SSL_CTX> serverContext = ServerContext(key.get(), TLS1_2_VERSION);
  ASSERT_TRUE(serverContext);
  Owned<SSL_CTX> clientContext = ClientContext();
  Connection connection(clientContext.get(), serverContext.get());

  EXPECT_FALSE(Handshake(connection.client.get(), connection.server.get()));
}

}  // namespace
