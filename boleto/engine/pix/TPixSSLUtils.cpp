/*
 * Wraps the OpenSSL work on the company's private key: load it from PEM or DER, export it, compare
 * it with a certificate and sign a CSR with it. One key is held at a time and owned by the object,
 * and the other key operations depend on a prior successful CarregarChavePrivada. OpenSSL's error
 * queue is emptied around most of these operations, so old entries do not confuse later calls on
 * the same thread.
 */
#include "boleto/engine/pix/TPixSSLUtils.h"

#include "boleto/engine/pix/PixTipos.h"

#include <QFile>
#include <QFileInfo>

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

namespace {

struct BioLivre { void operator()(BIO* b) const { BIO_free(b); } };
using Bio = std::unique_ptr<BIO, BioLivre>;

// The pointer refers to the BIO's own buffer, so the bytes are copied out before the caller
// releases it.
QByteArray LerBio(BIO* bio)
{
    char* dados = nullptr;
    const long n = BIO_get_mem_data(bio, &dados);
    return QByteArray(dados, int(n));
}

// Supplies an empty password. Without a callback OpenSSL would ask for one on the terminal and
// could block the process.
int SemSenhaInterativa(char*, int, int, void*) { return 0; }

}  // namespace

TPixSSLUtils::TPixSSLUtils() = default;

TPixSSLUtils::~TPixSSLUtils()
{
    // Freeing a null key does nothing, so an object that never loaded one needs no check.
    EVP_PKEY_free(chave_);
}

// Error messages identify the file by oQue and do not reveal its path.
QByteArray TPixSSLUtils::LerArquivoPrivado(const QString& arquivo, const QString& oQue)
{
    QFileInfo info(arquivo);
    if (!info.exists() || !info.isFile())
        throw EPixException(QStringLiteral("O arquivo %1 configurado para o PIX não existe.").arg(oQue));
    // One read or write bit for group or others is enough to refuse the file: modes 600 and 400
    // pass, 640 and 604 do not.
    if (info.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup | QFileDevice::WriteOther))
        throw EPixException(QStringLiteral(
            "O arquivo %1 do PIX pode ser lido ou alterado por outros usuários do sistema. "
            "Restrinja as permissões dele ao dono (chmod 600) e tente de novo.").arg(oQue));
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw EPixException(QStringLiteral("O arquivo %1 do PIX não pôde ser lido.").arg(oQue));
    return f.readAll();
}

void TPixSSLUtils::CarregarChavePrivada(const QByteArray& dados, const QByteArray& senha)
{
    // The old key goes first, so a failed load leaves no key rather than the previous one.
    EVP_PKEY_free(chave_);
    chave_ = nullptr;
    ERR_clear_error();
    Bio bio(BIO_new_mem_buf(dados.constData(), int(dados.size())));
    QByteArray s = senha;
    if (dados.contains("-----BEGIN")) {
        // With a null callback OpenSSL takes the last argument as a null-terminated password, so
        // the callback is passed only when there is none.
        chave_ = PEM_read_bio_PrivateKey(bio.get(), nullptr, s.isEmpty() ? SemSenhaInterativa : nullptr,
                                         s.isEmpty() ? nullptr : s.data());
    } else {
        chave_ = d2i_PrivateKey_bio(bio.get(), nullptr);
        if (!chave_) {
            // The first attempt has consumed its BIO, so the encrypted PKCS#8 attempt needs a
            // fresh one over the same bytes.
            Bio bio2(BIO_new_mem_buf(dados.constData(), int(dados.size())));
            chave_ = d2i_PKCS8PrivateKey_bio(bio2.get(), nullptr, s.isEmpty() ? SemSenhaInterativa : nullptr,
                                             s.isEmpty() ? nullptr : s.data());
        }
    }
    // Wipes the local copy of the password; the caller's array is untouched.
    s.fill('\0');
    ERR_clear_error();
    if (!chave_) {
        // Encrypted PEM carries this word in its header, which separates a password problem from
        // content that is no key at all.
        if (dados.contains("ENCRYPTED"))
            throw EPixException(senha.isEmpty()
                ? QStringLiteral("A chave privada do PIX está protegida por senha e nenhuma senha foi informada.")
                : QStringLiteral("A senha da chave privada do PIX não confere."));
        throw EPixException(QStringLiteral("O conteúdo informado não é uma chave privada válida para o PIX."));
    }
}

QByteArray TPixSSLUtils::ChavePrivadaPEM() const
{
    if (!chave_)
        return {};
    Bio bio(BIO_new(BIO_s_mem()));
    // The null cipher writes the key unencrypted, so the caller should overwrite the result after
    // use, as TPixHttp does.
    PEM_write_bio_PKCS8PrivateKey(bio.get(), chave_, nullptr, nullptr, 0, nullptr, nullptr);
    return LerBio(bio.get());
}

QString TPixSSLUtils::AlgoritmoChave() const
{
    if (!chave_)
        return {};
    switch (EVP_PKEY_base_id(chave_)) {
    case EVP_PKEY_RSA: return QStringLiteral("Rsa");
    case EVP_PKEY_EC: return QStringLiteral("Ec");
    case EVP_PKEY_DSA: return QStringLiteral("Dsa");
    default: return {};
    }
}

bool TPixSSLUtils::ChaveConfereComCertificado(const QByteArray& certificadoDer) const
{
    if (!chave_)
        return false;
    // d2i_X509 advances the pointer it receives, hence a local one.
    const auto* p = reinterpret_cast<const unsigned char*>(certificadoDer.constData());
    X509* certificado = d2i_X509(nullptr, &p, long(certificadoDer.size()));
    if (!certificado) {
        ERR_clear_error();
        return false;
    }
    // Compares the certificate's public key with that of the loaded key; neither is changed.
    const bool confere = X509_check_private_key(certificado, chave_) == 1;
    X509_free(certificado);
    ERR_clear_error();
    return confere;
}

QByteArray TPixSSLUtils::GerarCSR(const QString& CN, const QString& O, const QString& OU, const QString& L,
                                  const QString& ST, const QString& C) const
{
    X509_REQ* req = X509_REQ_new();
    // The name belongs to the request and is freed with it, so it must not be freed separately.
    X509_NAME* nome = X509_REQ_get_subject_name(req);
    const auto add = [nome](const char* campo, const QString& valor) {
        // Empty fields are left out of the subject instead of being added blank.
        if (valor.isEmpty())
            return;
        const QByteArray v = valor.toUtf8();
        X509_NAME_add_entry_by_txt(nome, campo, MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(v.constData()),
                                   int(v.size()), -1, 0);
    };
    add("CN", CN);
    add("O", O);
    add("OU", OU);
    add("L", L);
    add("ST", ST);
    add("C", C);
    QByteArray pem;
    // Version 0 is how PKCS#10 encodes its version 1. With no key loaded the condition stops at
    // once and pem stays empty.
    if (chave_ && X509_REQ_set_version(req, 0) && X509_REQ_set_pubkey(req, chave_)
        && X509_REQ_sign(req, chave_, EVP_sha512()) > 0) {
        Bio bio(BIO_new(BIO_s_mem()));
        PEM_write_bio_X509_REQ(bio.get(), req);
        pem = LerBio(bio.get());
    }
    // The request is freed before the empty check, so the exception does not leak it.
    X509_REQ_free(req);
    ERR_clear_error();
    if (pem.isEmpty())
        throw EPixException(QStringLiteral("Não foi possível gerar a requisição de certificado (CSR): "
                                           "nenhuma chave privada foi carregada."));
    return pem;
}
