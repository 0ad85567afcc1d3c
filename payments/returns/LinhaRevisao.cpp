/*
 * Converts texts, amounts and dates of a return record and stores them in the current row of the
 * review dataset. Each setter goes through Campo, which remembers the fields already looked up,
 * and the outcome methods are built from those setters. The object neither inserts nor posts a
 * row: the caller must have one open for writing first. The CAMPO_TOTAL methods read the row back,
 * so they come after the columns they join.
 */
#include "payments/returns/LinhaRevisao.h"

#include "payments/remittance/CampoRemessa.h"
#include "payments/returns/ProcessamentoRetorno.h"
#include "platform/core/Exception.h"
#include "platform/data/TDataSet.h"
#include "platform/data/TField.h"

namespace Retorno {

// Blank text gives a null value, not zero, so the column stays empty.
QVariant ConverteNumero(const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return QVariant();
    bool ok = false;
    // Whole numbers are tried first because a double loses digits above 2^53, which a long key
    // could reach.
    const qint64 inteiro = t.toLongLong(&ok);
    if (ok)
        return QVariant::fromValue(inteiro);
    QString decimal = t;
    decimal.replace(u',', u'.');
    const double d = decimal.toDouble(&ok);
    if (ok && !decimal.contains(u'e', Qt::CaseInsensitive))
        return d;
    throw Exception(QStringLiteral("'%1' não é um número válido").arg(t));
}

TField& TLinhaRevisao::Campo(const char* coluna) const
{
    // This compares addresses, not letters: the same name at another address only adds a second
    // entry for the same field. The pointer is kept, so the name must outlive this object, as a
    // literal does.
    for (const auto& [nome, campo] : campos_)
        if (nome == coluna)
            return *campo;
    TField& campo = revisao_.FieldByName(QLatin1String(coluna));
    campos_.emplace_back(coluna, &campo);
    return campo;
}

void TLinhaRevisao::Texto(const char* coluna, const QString& texto)
{
    Campo(coluna).SetValue(texto.isEmpty() ? QVariant() : QVariant(texto));
}

void TLinhaRevisao::Numero(const char* coluna, const QString& texto)
{
    try {
        Campo(coluna).SetValue(ConverteNumero(texto));
    } catch (const Exception& e) {
        // ConverteNumero does not know the column, so its name is added here.
        throw Exception(QStringLiteral("%1 (%2)").arg(e.Message, QLatin1String(coluna)));
    }
}

void TLinhaRevisao::Inteiro(const char* coluna, qint64 valor)
{
    Campo(coluna).SetValue(QVariant::fromValue(valor));
}

void TLinhaRevisao::Centavos(const char* coluna, const QString& digitos)
{
    const QString t = digitos.trimmed();
    if (t.isEmpty()) {
        Limpa(coluna);
        return;
    }
    Currency valor;
    // The field spans the whole trimmed text, whatever its length: 0000012345 is 123.45.
    if (!TCampoArquivo{1, int(t.size())}.Centavos(t, valor))
        throw Exception(QStringLiteral("'%1' não é um valor válido (%2)").arg(t, QLatin1String(coluna)));
    Campo(coluna).SetAsCurrency(valor);
}

void TLinhaRevisao::CentavosSeValor(const char* coluna, const QString& digitos)
{
    const QString t = digitos.trimmed();
    Currency valor;
    if (t.isEmpty() || !TCampoArquivo{1, int(t.size())}.Centavos(t, valor))
        Limpa(coluna);
    else
        Campo(coluna).SetAsCurrency(valor);
}

void TLinhaRevisao::Data(const char* coluna, const QDate& data)
{
    Campo(coluna).SetValue(data.isValid() ? QVariant(data) : QVariant());
}

void TLinhaRevisao::Limpa(const char* coluna) { Campo(coluna).Clear(); }

void TLinhaRevisao::Aceita(const QDate& dataPagamento)
{
    Texto("SITUACAO", QStringLiteral("OK"));
    Data("DATA_PAGAMENTO", dataPagamento);
    Inteiro("AGENDAMENTO", 0);
}

void TLinhaRevisao::Agenda(const QDate& dataAgendada)
{
    Texto("SITUACAO", QStringLiteral("OK"));
    Data("DATA_PAGAMENTO", dataAgendada);
    Inteiro("AGENDAMENTO", 1);
}

void TLinhaRevisao::Rejeita()
{
    Texto("SITUACAO", QStringLiteral("REJEITADO"));
    Limpa("DATA_PAGAMENTO");
    Inteiro("AGENDAMENTO", 0);
}

// PROCESSAR goes back to 0 because a newly inserted review row starts with 1.
void TLinhaRevisao::Recusa(const QString& motivo)
{
    Texto("SITUACAO", QString::fromUtf8(kSituacaoNaoAplicavel));
    Texto("MOTIVO", motivo);
    Inteiro("PROCESSAR", 0);
    Inteiro("AGENDAMENTO", 0);
}

QString TLinhaRevisao::Le(const char* coluna) const { return Campo(coluna).AsString(); }

qint64 TLinhaRevisao::LeInteiro(const char* coluna) const
{
    // The value passes through a double: exact up to 2^53, with any fraction cut off.
    return qint64(Campo(coluna).AsFloat());
}

void TLinhaRevisao::CampoTotalConta()
{
    // BANCO and CONTA_CORRENTE are numeric columns and lose their leading zeros, while AGENCIA is
    // text and keeps them: 033, 0123, 4, 0056789 and 1 give 33/0123-4/56789-1.
    Texto("CAMPO_TOTAL", Le("BANCO") + u'/' + Le("AGENCIA") + u'-' + Le("DIGITO_AGENCIA") + u'/' + Le("CONTA_CORRENTE") + u'-'
                             + Le("DIGITO_CONTA_CORRENTE"));
}

void TLinhaRevisao::CampoTotalFornecedor() { Texto("CAMPO_TOTAL", Le("BANCO") + u'/' + Le("FORNECEDOR")); }

}  // namespace Retorno
