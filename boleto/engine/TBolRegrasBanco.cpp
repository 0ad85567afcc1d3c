/*
 * Supplies the fallbacks and shared helpers for the rule classes of the banks. The virtual
 * operations here just raise EBolOperacaoIndisponivel, so a bank offers an operation by overriding
 * it. The static helpers give those overrides common field formatting and refusal messages.
 */
#include "boleto/engine/TBolRegrasBanco.h"

#include "boleto/engine/BolRelogio.h"
#include "boleto/engine/BolRotinas.h"
#include "boleto/engine/TBolCedente.h"

QString TBolRegrasBanco::GetNomeBanco() const { throw EBolOperacaoIndisponivel(); }

QString TBolRegrasBanco::CalcularDigitoNossoNumero(const TBolTitulo&) const { throw EBolOperacaoIndisponivel(); }

QString TBolRegrasBanco::GetCampoLivreCodigoBarra(const TBolTitulo&) const { throw EBolOperacaoIndisponivel(); }

void TBolRegrasBanco::FormatarBoleto(const TBolTitulo&, QString&, QString&, QString&, QString&, QString&) const
{
    throw EBolOperacaoIndisponivel();
}

bool TBolRegrasBanco::GerarRemessa(TBolCobranca&, QStringList&) const { throw EBolOperacaoIndisponivel(); }

bool TBolRegrasBanco::LerRetorno(TBolCobranca&, const QStringList&) const { throw EBolOperacaoIndisponivel(); }

// In these four helpers the boolean picks the side: false keeps the end and fills on the left,
// true keeps the start and fills on the right. Zeros("12", 5) gives 00012, EsquerdaZeros("12", 5)
// gives 12000.
QString TBolRegrasBanco::Zeros(QStringView X, int n) { return FormatarCampo(X, n, false, u'0'); }

QString TBolRegrasBanco::Brancos(QStringView X, int n) { return FormatarCampo(X, n, false, u' '); }

QString TBolRegrasBanco::Esquerda(QStringView X, int n) { return FormatarCampo(X, n, true, u' '); }

QString TBolRegrasBanco::EsquerdaZeros(QStringView X, int n) { return FormatarCampo(X, n, true, u'0'); }

int TBolRegrasBanco::LarguraCedente(const TBolCedente& Cedente)
{
    // A 5-character code gives 7 and a 9-character one gives 9, so formatting to this width never
    // cuts the code.
    return qMax<int>(7, int(Cedente.CodigoCedente.size()));
}

QString TBolRegrasBanco::AnoAtual2() { return BolAnoCorrente2(); }

void TBolRegrasBanco::UsoBanco7SeInformado(const QString& UsoBanco, QString& AUsoBanco)
{
    // The trimmed copy only decides the case; Zeros receives the text untrimmed.
    if (!UsoBanco.trimmed().isEmpty())
        AUsoBanco = Zeros(UsoBanco, 7);
}

void TBolRegrasBanco::RemessaIndisponivel(const QString& Codigo, const QString& Nome)
{
    // A plain Exception, so a handler for EBolOperacaoIndisponivel alone does not catch it.
    throw Exception(QStringLiteral("Geração de arquivo remessa não está disponível para o banco %1 - %2")
                        .arg(Codigo, Nome));
}

void TBolRegrasBanco::RetornoIndisponivel(const QString& Codigo, const QString& Nome)
{
    throw Exception(QStringLiteral("Processamento de arquivo retorno não está disponível para o banco %1 - %2")
                        .arg(Codigo, Nome));
}

void TBolRegrasBanco::RetornoIndisponivelTextoRemessa(const QString& Codigo, const QString& Nome)
{
    throw Exception(QStringLiteral("Processamento de arquivo remessa não está disponível para o banco %1 - %2")
                        .arg(Codigo, Nome));
}
