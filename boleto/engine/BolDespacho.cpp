/*
 * Turns a bank code, or the account of a title, into a call on that bank's rule object. Each call
 * normalizes the code first, looks the rules up and forwards the title. Two failures are told
 * apart: a code without a rule class, and a class that raises EBolOperacaoIndisponivel for an
 * operation it lacks. The functions that return text turn both into an Exception naming the code,
 * while BolFormatarBoleto turns both into false. An error of another kind raised by the rules
 * passes through unchanged.
 */
#include "boleto/engine/BolDespacho.h"

#include "boleto/engine/BolRotinas.h"
#include "boleto/engine/TBolRegrasBanco.h"
#include "boleto/engine/TBolTitulo.h"
#include "platform/core/Exception.h"

namespace {

// Turns the null of a failed lookup into an exception, so callers can use the reference without a
// check. semClasse must contain %1, which receives the code.
const TBolRegrasBanco& Regras(const QString& codigo, const char16_t* semClasse)
{
    const TBolRegrasBanco* r = BolRegrasBanco(codigo);
    if (!r)
        throw Exception(QString::fromUtf16(semClasse).arg(codigo));
    return *r;
}

QString CodigoDoTitulo(const TBolTitulo& t) { return BolCodigoDespacho(t.Cedente.ContaBancaria.Banco.Codigo()); }

constexpr const char16_t* kBoletosIndisponiveis = u"Os boletos para o banco %1 não estão disponíveis";

}  // namespace

// The tests below 128 are needed because isDigit also accepts digits of other scripts, which
// FormatarCampo then blanks. Zero-filling turns "1" into "001", and a longer code keeps its last
// three characters: "0341" gives "341".
QString BolCodigoDespacho(const QString& CodigoBanco)
{
    // A code written through TBolBanco is already normalized: share it instead of reformatting.
    if (CodigoBanco.size() == 3 && CodigoBanco[0].isDigit() && CodigoBanco[1].isDigit() && CodigoBanco[2].isDigit()
        && CodigoBanco[0].unicode() < 128 && CodigoBanco[1].unicode() < 128 && CodigoBanco[2].unicode() < 128)
        return CodigoBanco;
    return FormatarCampo(CodigoBanco, 3, false, u'0');
}

QString BolNomeBanco(const QString& CodigoBanco)
{
    const QString codigo = BolCodigoDespacho(CodigoBanco);
    const TBolRegrasBanco& r = Regras(codigo, u"O banco %1 não está disponível");
    try {
        return r.GetNomeBanco();
    } catch (const EBolOperacaoIndisponivel&) {
        throw Exception(QStringLiteral("O nome do banco %1 não está disponível").arg(codigo));
    }
}

QString BolDigitoNossoNumero(const TBolTitulo& Titulo)
{
    const QString codigo = CodigoDoTitulo(Titulo);
    const TBolRegrasBanco& r = Regras(codigo, kBoletosIndisponiveis);
    try {
        return r.CalcularDigitoNossoNumero(Titulo);
    } catch (const EBolOperacaoIndisponivel&) {
        throw Exception(QStringLiteral("O cálculo do dígito do nosso número para o banco %1 não está disponível")
                            .arg(codigo));
    }
}

QString BolCampoLivreCodigoBarra(const TBolTitulo& Titulo)
{
    const QString codigo = CodigoDoTitulo(Titulo);
    const TBolRegrasBanco& r = Regras(codigo, kBoletosIndisponiveis);
    try {
        return r.GetCampoLivreCodigoBarra(Titulo);
    } catch (const EBolOperacaoIndisponivel&) {
        throw Exception(QStringLiteral("A geração de código de barras para títulos do banco %1 não está disponível")
                            .arg(codigo));
    }
}

bool BolFormatarBoleto(const TBolTitulo& Titulo, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                       QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco)
{
    // Looks the rules up directly, because Regras would raise for a code without a class.
    const TBolRegrasBanco* r = BolRegrasBanco(CodigoDoTitulo(Titulo));
    if (!r)
        return false;
    // Work on copies so that an operation the bank lacks leaves the caller's texts untouched.
    QString agencia = AAgenciaCodigoCedente, nosso = ANossoNumero, carteira = ACarteira,
            especie = AEspecieDocumento, uso = AUsoBanco;
    try {
        r->FormatarBoleto(Titulo, agencia, nosso, carteira, especie, uso);
    } catch (const EBolOperacaoIndisponivel&) {
        return false;
    }
    // Reached only when the bank's operation returned normally, so the caller gets the five texts
    // together or none of them.
    AAgenciaCodigoCedente = agencia;
    ANossoNumero = nosso;
    ACarteira = carteira;
    AEspecieDocumento = especie;
    AUsoBanco = uso;
    return true;
}
