#include "payments/cnab240/RegrasCnab240.h"

#include "payments/remittance/LinhaRemessa.h"
#include "platform/core/Exception.h"

namespace Cnab240 {

qint64 PercentualReceita(const Currency& valor, const Currency& receita)
{
    const qint64 den = receita.ToCents();
    if (den == 0)
        throw Exception(QStringLiteral("O percentual sobre a receita bruta acumulada não pode ser calculado: a receita é zero."));
    const qint64 num = valor.ToCents() * 10000;
    qint64 q = num / den;
    qint64 resto = num % den;
    if (resto < 0) {
        resto = -resto;
    }
    const qint64 absDen = den < 0 ? -den : den;
    const bool negativo = (num < 0) != (den < 0);
    if (2 * resto > absDen || (2 * resto == absDen && (q % 2) != 0))
        q += negativo ? -1 : 1;
    return q;
}

QString LimiteCampo(const TLinhaRemessa& l, const char* coluna, int largura, const QString& descricao, const QString& leiaute)
{
    const QString texto = l.Texto(coluna);
    if (texto.size() <= largura)
        return QString();
    return QStringLiteral("O leiaute %1 comporta %2 com até %3 caracteres; este tem %4 (%5).")
        .arg(leiaute, descricao)
        .arg(largura)
        .arg(texto.size())
        .arg(QString::fromLatin1(coluna));
}

QStringList FiltroModalidadeFinalidade(const TLoteCnab240& lote)
{
    QStringList l{QStringLiteral("WHERE V.MODALIDADE_PAGAMENTO = :MODALIDADE_PAGAMENTO ")};
    l << (lote.Finalidade.isEmpty() ? QStringLiteral("  AND V.FINALIDADE_DOC is null ")
                                    : QStringLiteral("  AND V.FINALIDADE_DOC = :FINALIDADE_DOC "));
    return l;
}

QStringList FiltroFinalidadeModalidade()
{
    return {QStringLiteral("WHERE V.FINALIDADE_DOC = :FINALIDADE_DOC"), QStringLiteral("  AND V.MODALIDADE_PAGAMENTO = :MODALIDADE_PAGAMENTO ")};
}

namespace {

bool Texto(const QVariant& v) { return v.isValid() && !v.isNull() && v.typeId() == QMetaType::QString; }

}  // namespace

std::optional<TSelecaoLote> SelecaoDoFiltro(const QStringList& filtro, const TLoteCnab240& lote)
{
    TSelecaoLote s;
    if (filtro == FiltroModalidadeFinalidade(lote)) {
        if (!lote.Modalidade.isEmpty())
            s.Chave = TChaveLote{lote.Modalidade, lote.Finalidade.isEmpty(), lote.Finalidade};
        return s;
    }
    if (filtro == FiltroFinalidadeModalidade()) {
        if (!lote.Modalidade.isEmpty() && !lote.Finalidade.isEmpty())
            s.Chave = TChaveLote{lote.Modalidade, false, lote.Finalidade};
        return s;
    }
    return std::nullopt;
}

std::optional<TChaveLote> ChaveDaLinha(const QVariant& modalidade, const QVariant& finalidade)
{
    const bool finalidadeNula = !finalidade.isValid() || finalidade.isNull();
    if (!Texto(modalidade) || (!finalidadeNula && !Texto(finalidade)))
        return std::nullopt;
    return TChaveLote{modalidade.toString(), finalidadeNula, finalidadeNula ? QString() : finalidade.toString()};
}

TValoresLinha ValoresComRegra(const TContextoCnab240& ctx, const TLinhaRemessa& l, const TRegraValoresTitulo& regra)
{
    TValoresLinha v;
    v.Valor = l.Valor("VALOR_BRUTO");
    const TValoresTitulo t = CalculaValoresTitulo(l, ctx.DataPagamento, ctx.Hoje, regra);
    v.Acrescimos = t.Acrescimos;
    v.Deducoes = t.Deducoes;
    return v;
}

}  // namespace Cnab240
