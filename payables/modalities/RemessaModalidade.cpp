/*
 * Judges a modality row by the rules of the writer that will send it. Both checks look up the
 * writer's rule by export name and paying bank, merge row, title and supplier into one line of
 * values, and let the rule's functions classify that line. An unknown export ends either check
 * with an empty list before any merging.
 */
#include "payables/modalities/RemessaModalidade.h"

#include "payments/remittance/ColunasArquivoPagamento.h"
#include "payments/remittance/LinhaRemessa.h"

TRegraRemessaModalidade RegraRemessaDaExportacao(const QString& exportacao, int codigoBanco)
{
    const TEscritorExportado* escritor = EscritorExportado(exportacao);
    // Callers get a default rule instead of a null pointer, so they must test Conhecida before
    // using it.
    return escritor ? escritor->Regra(codigoBanco) : TRegraRemessaModalidade{};
}

TLinhaValores LinhaRemessaModalidade(const TRegistroModalidade& m, const TRegistroModalidade& t, const TRegistroModalidade& f)
{
    // Each reader refers to its record without copying it, so the records must outlive the
    // readers.
    const auto fonte = [](const TRegistroModalidade& r) { return [&r](const QString& coluna) { return r.Valor(coluna); }; };
    return LinhaArquivoPagavel({fonte(m), fonte(t), fonte(f)});
}

QStringList InconsistenciasRemessaModalidade(const TRegistroModalidade& linha, const TRegistroModalidade& titulo,
                                             const TRegistroModalidade& fornecedor, const QString& exportacao)
{
    // A null or non-numeric bank code is looked up as 0.
    const TRegraRemessaModalidade regra =
        RegraRemessaDaExportacao(exportacao, int(linha.Inteiro(QStringLiteral("CODIGO_BANCO_MODALIDADE"))));
    if (!regra.Conhecida)
        return {};
    const TLinhaValores l = LinhaRemessaModalidade(linha, titulo, fornecedor);
    QStringList r = InconsistenciasDoBanco(l, regra.Familia(l), regra.Opcoes);
    // Optional rule: its text joins the list only when not empty, after the bank's own findings.
    if (regra.SemRegistro)
        if (const QString semRegistro = regra.SemRegistro(l.Aparado("MODALIDADE_PAGAMENTO")); !semRegistro.isEmpty())
            r << semRegistro;
    if (regra.QrCodePix)
        r << regra.QrCodePix(l);
    return r;
}

QStringList FormasDocRemessaModalidade(const TRegistroModalidade& linha, const TRegistroModalidade& titulo,
                                       const TRegistroModalidade& fornecedor, const QString& exportacao, const QStringList& codigos)
{
    const TRegraRemessaModalidade regra =
        RegraRemessaDaExportacao(exportacao, int(linha.Inteiro(QStringLiteral("CODIGO_BANCO_MODALIDADE"))));
    if (!regra.Conhecida || !regra.Familia)
        return {};
    TLinhaValores l = LinhaRemessaModalidade(linha, titulo, fornecedor);
    QStringList doc;
    for (const QString& codigo : codigos) {
        // Overwrites the form of payment in the merged line only; linha keeps its own. Codes found
        // keep their order in codigos.
        l.Define(QStringLiteral("MODALIDADE_PAGAMENTO"), codigo);
        if (regra.Familia(l) == TFamiliaModalidade::Doc)
            doc << codigo;
    }
    return doc;
}
