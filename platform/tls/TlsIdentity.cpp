/*
 * Loads the server's key and certificate from a folder, or makes and saves them, and builds the
 * TLS 1.3 context that uses them. LoadOrCreate settles the key first, then a certificate that fits
 * it, then the context and the fingerprint. A key file that is there but cannot be used ends in an
 * error text, while a certificate in that state is simply made anew, since the fingerprint depends
 * on the key alone. The finished identity owns the context and frees it in its destructor.
 */
#include "platform/tls/TlsIdentity.h"

#include "platform/system/SysFile.h"
#include "protocol/Cp932.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <fstream>
#include <optional>
#include <system_error>

namespace {

// The certificate only carries the key: clients check the fingerprint, not
// the dates, so it outlasts any server.
constexpr long kCertificateDays = 100L * 365;

struct SKeyDeleter {
    void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
};
struct SCertificateDeleter {
    void operator()(X509* p) const { X509_free(p); }
};
using KeyPtr = std::unique_ptr<EVP_PKEY, SKeyDeleter>;
using CertificatePtr = std::unique_ptr<X509, SCertificateDeleter>;

// Gives the path in CP932 for the error texts, by way of UTF-8. The cast is needed because
// u8string holds char8_t.
std::string PathText(const std::filesystem::path& path)
{
    const std::u8string utf8 = path.u8string();
    return cp932::FromUtf8(std::string_view(reinterpret_cast<const char*>(utf8.data()), utf8.size()));
}

CTlsIdentity::SLoaded Failure(const char* pszUtf8Before, const std::filesystem::path& path, const char* pszUtf8After)
{
    return {.pIdentity = nullptr, .bCreated = false,
            .strError = SJ(pszUtf8Before) + PathText(path) + SJ(pszUtf8After)};
}

// Nothing when the file is no file or cannot be read.
std::optional<std::string> ReadWhole(const std::filesystem::path& path)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    std::string bytes;
    char buffer[4096];
    // The last read comes up short and fails, yet its bytes count: a file of 5000 bytes gives
    // 4096, then 904 with the stream failed, then 0, which ends the loop.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0)
        bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
    // A complete read ends with eof set. A file that could not be opened fails without it, and so
    // gives nothing instead of empty text.
    if (in.bad() || !in.eof())
        return std::nullopt;
    return bytes;
}

// Runs write on a memory buffer; the bytes it wrote.
template <typename Write>
std::string Pem(Write write)
{
    BIO* pBio = BIO_new(BIO_s_mem());
    std::string bytes;
    // OpenSSL's PEM writers return 1 on success; after anything else the result stays empty.
    if (write(pBio) == 1) {
        char* pData = nullptr;
        const long nLen = BIO_get_mem_data(pBio, &pData);
        // pData points into the BIO's own memory, so the bytes are copied out before BIO_free.
        bytes.assign(pData, static_cast<std::size_t>(nLen));
    }
    BIO_free(pBio);
    return bytes;
}

KeyPtr ParseKey(const std::string& pem)
{
    BIO* pBio = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
    KeyPtr pKey(PEM_read_bio_PrivateKey(pBio, nullptr, nullptr, nullptr));
    BIO_free(pBio);
    // A key of another kind is treated like text that does not parse, so LoadOrCreate refuses it.
    if (pKey && EVP_PKEY_get_id(pKey.get()) != EVP_PKEY_ED25519)
        pKey.reset();
    return pKey;
}

CertificatePtr ParseCertificate(const std::string& pem, EVP_PKEY* pKey)
{
    BIO* pBio = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
    CertificatePtr pCertificate(PEM_read_bio_X509(pBio, nullptr, nullptr, nullptr));
    BIO_free(pBio);
    // A certificate that belongs to another key is dropped, which makes LoadOrCreate issue one for
    // the present key.
    if (pCertificate && X509_check_private_key(pCertificate.get(), pKey) != 1)
        pCertificate.reset();
    return pCertificate;
}

CertificatePtr MakeCertificate(EVP_PKEY* pKey)
{
    CertificatePtr pCertificate(X509_new());
    X509* p = pCertificate.get();
    // X.509 counts versions from 0, so 2 stands for version 3.
    X509_set_version(p, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(p), 1);
    X509_gmtime_adj(X509_getm_notBefore(p), 0);
    X509_time_adj_ex(X509_getm_notAfter(p), static_cast<int>(kCertificateDays), 0, nullptr);
    X509_NAME* pName = X509_get_subject_name(p);
    X509_NAME_add_entry_by_txt(pName, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("Kovalt"), -1, -1, 0);
    // Issuer and subject are the same name, as the certificate is signed with its own key.
    X509_set_issuer_name(p, pName);
    X509_set_pubkey(p, pKey);
    // Ed25519 signs without a separate digest.
    if (X509_sign(p, pKey, nullptr) <= 0)
        pCertificate.reset();
    return pCertificate;
}

std::string KeyPem(EVP_PKEY* pKey)
{
    return Pem([pKey](BIO* pBio) {
        return PEM_write_bio_PrivateKey(pBio, pKey, nullptr, nullptr, 0, nullptr, nullptr);
    });
}

std::string CertificatePem(X509* pCertificate)
{
    return Pem([pCertificate](BIO* pBio) { return PEM_write_bio_X509(pBio, pCertificate); });
}

CFingerprint FingerprintOf(X509* pCertificate)
{
    unsigned char* pDer = nullptr;
    // Given a null pointer, the call allocates the DER bytes itself; they must live until the hash
    // is taken and are then freed with OPENSSL_free.
    const int nLen = i2d_X509_PUBKEY(X509_get_X509_PUBKEY(pCertificate), &pDer);
    CFingerprint fingerprint = CFingerprint::OfPublicKey(
        std::string_view(reinterpret_cast<const char*>(pDer), static_cast<std::size_t>(std::max(nLen, 0))));
    OPENSSL_free(pDer);
    return fingerprint;
}

SSL_CTX* ServerContext(EVP_PKEY* pKey, X509* pCertificate)
{
    SSL_CTX* p = SSL_CTX_new(TLS_server_method());
    SSL_CTX_set_min_proto_version(p, TLS1_3_VERSION);
    SSL_CTX_set_max_proto_version(p, TLS1_3_VERSION);
    // Every connection is a new one: tickets would only cost bytes.
    SSL_CTX_set_num_tickets(p, 0);
    // The context takes its own references to the certificate and the key, so the caller's smart
    // pointers may release theirs afterwards.
    if (SSL_CTX_use_certificate(p, pCertificate) != 1 || SSL_CTX_use_PrivateKey(p, pKey) != 1) {
        SSL_CTX_free(p);
        return nullptr;
    }
    return p;
}

} // namespace

CTlsIdentity::SLoaded CTlsIdentity::LoadOrCreate(const std::filesystem::path& folder)
{
    const std::filesystem::path keyPath = folder / kKeyFile;
    const std::filesystem::path certificatePath = folder / kCertificateFile;
    std::error_code ec;
    // An error while looking counts as a key being there. The code then tries to read it and
    // reports a failure, where a plain "not found" would have put a new key in its place.
    const bool bHaveKey = std::filesystem::exists(keyPath, ec) || ec;
    KeyPtr pKey;
    if (bHaveKey) {
        const std::optional<std::string> pem = ReadWhole(keyPath);
        if (!pem)
            return Failure("鍵ファイル「", keyPath,
                           "」を読めません。このサーバーを動かす利用者が読めるようにしてください。");
        pKey = ParseKey(*pem);
        if (!pKey)
            return Failure("鍵ファイル「", keyPath,
                           "」が壊れています。控えから戻してください。新しい鍵にするとクライアントはこのサーバーを"
                           "別のサーバーとみなして拒むので、作り直すときはこのファイルを消してから起動してください。");
    } else {
        pKey.reset(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"));
        // The new key must be on disk before the server uses it: otherwise the next start would
        // make another, and clients would take it for a different server.
        if (!pKey || sysfile::ReplacePrivateFile(keyPath, KeyPem(pKey.get())) != 0)
            return Failure("鍵ファイル「", keyPath, "」を作れません。フォルダーに書き込めるか確かめてください。");
    }
    const std::optional<std::string> certificatePem = ReadWhole(certificatePath);
    CertificatePtr pCertificate = certificatePem ? ParseCertificate(*certificatePem, pKey.get()) : nullptr;
    if (!pCertificate) {
        pCertificate = MakeCertificate(pKey.get());
        if (!pCertificate || sysfile::ReplacePrivateFile(certificatePath, CertificatePem(pCertificate.get())) != 0)
            return Failure("証明書ファイル「", certificatePath, "」を作れません。フォルダーに書き込めるか確かめてください。");
    }
    SSL_CTX* pContext = ServerContext(pKey.get(), pCertificate.get());
    if (!pContext)
        return Failure("鍵ファイル「", keyPath, "」の鍵を使えません。");
    // bCreated speaks of the key alone; a certificate made anew for an old key leaves it false.
    return {.pIdentity = std::unique_ptr<CTlsIdentity>(new CTlsIdentity(pContext, FingerprintOf(pCertificate.get()))),
            .bCreated = !bHaveKey, .strError = {}};
}

CTlsIdentity::CTlsIdentity(ssl_ctx_st* pContext, CFingerprint fingerprint)
    : m_pContext(pContext), m_fingerprint(fingerprint)
{
}

CTlsIdentity::~CTlsIdentity() { SSL_CTX_free(m_pContext); }
