/*
 * Decides how the complement edit of a payable's occurrence looks, how a stored complement is
 * displayed, and when adding or deleting an occurrence is refused. The functions are free of state
 * and get everything they judge in their arguments, so the caller has to load rights, links and
 * dates beforehand. For a new event, the shape and text of the edit come first, then the refusal
 * code, then the message made from that code. A delete is judged in two stages that return message
 * and level together. The date helpers serve both the display and the check of a new event, so
 * both agree on what a date is.
 */
#include "payables/register/RegrasOcorrenciaPagar.h"

#include "platform/core/Currency.h"

#include <QRegularExpression>

TComplementoOcorrencia ComplementoOcorrencia(const TTipoOcorrenciaPagar& tipo, const QString& numeroTitulo, const QString& numeroTituloBanco)
{
    TComplementoOcorrencia c;
    if (!tipo.Existe)
        return c;
    c.Altera = true;
    // Any value other than 1 counts as having no complement. The "." is stored in its place, which
    // satisfies the non-empty check in RecusaNovaOcorrencia and which ComplementoMostrado shows as
    // nothing.
    if (tipo.Complemento != 1) {
        c.Habilitado = false;
        c.Cor = coMenu;
        c.Preenche = true;
        c.Texto = QStringLiteral(".");
        return c;
    }
    c.Habilitado = true;
    c.Cor = coJanela;
    if (tipo.TipoComplemento == u"D") {
        // Preenche stays false here, so a date type offers no text of its own.
        c.Data = true;
    } else if (tipo.TipoComplemento == u"C") {
        // A text type with none of the three codes below leaves the edit enabled and without a
        // prefilled text.
        if (tipo.CampoModificacao == u"U") {
            c.Preenche = true;
            c.Texto = numeroTitulo;
        } else if (tipo.CampoModificacao == u"R") {
            c.Preenche = true;
            c.Texto = numeroTituloBanco;
        } else if (tipo.CampoModificacao == u"G") {
            c.Preenche = true;
            c.Texto = QStringLiteral(".");
            c.Habilitado = false;
            c.Cor = coFaceBotao;
        }
    } else if (tipo.TipoComplemento == u"V") {
        c.Preenche = true;
        c.Texto = QStringLiteral(".");
        c.Habilitado = false;
        c.Cor = coFaceBotao;
    }
    return c;
}

QString MensagemPermissaoTipoOcorrencia(const QString& usuario, const QString& descricaoTipo)
{
    return QStringLiteral("Operação não permitida! Usuário: \"") + usuario + QStringLiteral("\", não tem permissão na oocorrencia a pagar: \"") +
           descricaoTipo + QStringLiteral("\".  Por favor, verifique!");
}

// Keeps the digits in their order and pads nothing: "04/02/2027" gives "04022027", while
// "4/2/2027" gives the six digits "422027", which DataComplemento then turns down.
QString DigitosDataComplemento(const QString& texto)
{
    QString digitos;
    for (QChar c : texto)
        if (c.isDigit())
            digitos += c;
    return digitos;
}

QDate DataComplemento(const QString& digitos)
{
    // The length is tested first because day, month and year are told apart by position alone.
    // Eight digits are still not enough: "31022027" comes back invalid, as February has no day 31.
    if (digitos.size() != 8)
        return {};
    return QDate::fromString(digitos, QStringLiteral("ddMMyyyy"));
}

QString ComplementoMostrado(const QString& complemento, const QString& tipoComplemento)
{
    // The trimmed copy serves only the tests and the parsing; where nothing is converted, the
    // complement is returned with its original spaces.
    const QString t = complemento.trimmed();
    if (t == u".")
        return QString();  // the mark of an occurrence without a complement
    if (tipoComplemento == u"D") {
        const QDate d = DataComplemento(DigitosDataComplemento(t));
        return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : complemento;
    }
    // A text is returned before the amount pattern is tried, or a title number such as "12345"
    // would be shown as money.
    if (tipoComplemento == u"C")
        return complemento;
    // An amount as the database keeps it: digits, a point and at most four decimals.
    static const QRegularExpression numero(QStringLiteral("^-?[0-9]+(\\.[0-9]{1,4})?$"));
    if (!numero.match(t).hasMatch())
        return complemento;
    // The sign is set aside and applied at the end, because the whole part of "-0.50" would read
    // as 0 and lose it.
    const bool negativo = t.startsWith(u'-');
    const QString semSinal = negativo ? t.mid(1) : t;
    const qsizetype ponto = semSinal.indexOf(u'.');
    const QString inteiro = ponto < 0 ? semSinal : semSinal.left(ponto);
    const QString decimais = ponto < 0 ? QString() : semSinal.mid(ponto + 1);
    // Fourteen digits leave room in 64 bits for the four decimal places added below; a longer
    // number is shown as stored.
    if (inteiro.size() > 14)
        return complemento;
    // The decimals are padded on the right to four places, so "1.5" contributes 5000 and not 5.
    // The value is built from integers and never passes through a floating-point number.
    const qint64 bruto = inteiro.toLongLong() * Currency::Scale + decimais.leftJustified(4, u'0').toLongLong();
    return Currency::FromRaw(negativo ? -bruto : bruto).ToBR(2);
}

// The first rule that fails decides the result, so a user without the right hears about that
// before anything about the complement.
TRecusaOcorrencia RecusaNovaOcorrencia(const TNovaOcorrencia& e)
{
    // A type that does not exist is refused as the suite's foreign key refuses it.
    if (!e.Tipo.Existe)
        return roTipoInexistente;
    if (!e.Permitida)
        return roPermissao;
    // Spaces alone count as empty. The "." set for types without a complement passes.
    if (e.Complemento.trimmed().isEmpty())
        return roComplemento;
    // A date complement that is not a date would reach the title as a date nobody can read.
    if (e.Tipo.Complemento == 1 && e.Tipo.TipoComplemento == u"D" && !DataComplemento(DigitosDataComplemento(e.Complemento)).isValid())
        return roData;
    return roNenhuma;
}

QString MensagemRecusaOcorrencia(TRecusaOcorrencia recusa, const TNovaOcorrencia& e)
{
    switch (recusa) {
    case roNenhuma:
        return QString();
    case roTipoInexistente:
        return QStringLiteral("Ocorrência não cadastrada! Por favor, verifique!");
    case roPermissao:
        return MensagemPermissaoTipoOcorrencia(e.Usuario, e.Tipo.Descricao);
    case roComplemento:
        return QStringLiteral("Por Favor informe o Complemento!");
    case roData:
        return QStringLiteral("Data inválida no Complemento! Por favor, verifique!");
    }
    // Reached only by a value outside the enumeration; it gives the same empty text as no refusal.
    return QString();
}

TRecusaExclusao RecusaExclusaoOcorrencia(const TExclusaoOcorrencia& e)
{
    // A null permission refuses just as 0 does, and so does a text that is not a number, since
    // toInt gives 0 for it.
    if (!e.TemFuncionario || e.PermiteExcluirOcorrencia.isNull() || e.PermiteExcluirOcorrencia.toInt() == 0)
        return {QStringLiteral("Usuário não possui permissão para excluir a Ocorrência !"), nrInformacao};
    if (!e.PermissaoTipo)
        return {QStringLiteral("Operação não permitida! Usuário: \"") + e.Usuario +
                    QStringLiteral("\", não tem permissão na Ocorrência à pagar.  Por favor, verifique!"),
                nrErro};
    // Null, zero and negative ids all mean that there is no logistics occurrence behind the event.
    if (!e.IdOcorrenciaLogistica.isNull() && e.IdOcorrenciaLogistica.toLongLong() > 0)
        return {QStringLiteral("Operação não permitida! A Ocorrência pertence a Ocorrência de Logística (") +
                    e.IdOcorrenciaLogistica.toString() +
                    QStringLiteral("). Por favor, efetue a exclusão pela tela de Ocorrência de Logística."),
                nrInformacao};
    return {};
}

TRecusaExclusao RecusaAntesExcluirOcorrencia(const TExclusaoOcorrencia& e)
{
    // All three marks must be present together. The prefix is compared exactly, so a note with a
    // space before "(CVF)" does not match.
    if (!e.SequencialNotaEntrada.isNull() && e.Origem == u"A" && e.Observacao.startsWith(QStringLiteral("(CVF)")))
        return {QStringLiteral("Operação não Permitida. A Ocorrência foi gerada automaticamente conforme Regra de Vencimento em dias Fixo. "
                               "Por favor verifique."),
                nrErro};
    // With updating events created at 10:00 and 11:00, the one of 10:00 is refused until the other
    // is gone and the caller passes the new latest date. Events that do not update the title skip
    // this test.
    if (e.AtualizaTitulo && e.UltimaDataCriacaoAtualiza != e.DataCriacao)
        return {QStringLiteral("Exclusão Não Permitida! As instruções que estão configuradas para atualizar dados do titulo devem ser "
                               "excluídas de acordo com a ordem de criação das mesmas, a última criada deverá ser a primeira a ser excluída."),
                nrErro};
    return {};
}
