/*
 * Prints boletos onto a pre-printed form by handing a layout to the shared routine
 * ImprimeBoletosPreImpressos. The layout's one callback places the fields of a title at fixed
 * lines and columns of the form. The host passes pointers to its own pointers, so both must point
 * to live objects at the time of the call.
 */
#include "boleto/issuing/printing/U_Impressao_Boleto_Quenadi.h"

#include "boleto/issuing/printing/BoletoPreImpresso.h"
#include "platform/data/TDataSet.h"
#include "platform/print/TRDprint.h"

void ImpressaoBoletoQuenadi(TDataSet** titulos, TRDprint** impressora)
{
    LeiauteBoletoPreImpresso leiaute;
    // The host's printer set-up stays as it is.
    leiaute.Imprime = [](TRDprint& rd, const TDataSet& t, double) {
        auto s = [&t](const char* campo) { return t.FieldByName(QString::fromLatin1(campo)).AsString(); };
        auto f = [&t](const char* campo) { return t.FieldByName(QString::fromLatin1(campo)).AsFloat(); };
        rd.Imp(2, 2, s("CIDADE"));
        rd.Imp(2, 62, s("DATA_VENCIMENTO"));
        rd.Imp(6, 2, s("DATA_EMISSAO"));
        rd.Imp(6, 14, s("NUMERO_TITULO"));
        rd.Imp(6, 30, QStringLiteral("DUPL."));
        rd.Imp(6, 39, QStringLiteral("N"));
        const QString valor = TextoNumero(f("VALOR"));
        // Right-aligned: the text ends in column 71 whatever its length, so 8 characters start in
        // column 64.
        rd.Imp(7, 72 - valor.size(), valor);
        rd.Imp(9, 36, TextoMoeda(f("VALOR") * f("MORA")));
        rd.Imp(11, 2, QStringLiteral("PROTESTAR APOS 03 DIAS DO VENCIMENTO"));
        rd.Imp(12, 2, QStringLiteral("NAO EFETUAR DEPOSITOS"));
        rd.Imp(16, 9, s("NOME_CGC_CLIENTE"));
        rd.Imp(17, 9, s("ENDERECO") + QStringLiteral(" - ") + s("BAIRRO"));
        rd.Imp(18, 9, s("CEP") + QStringLiteral(" - ") + s("CIDADE"));
    };
    ImprimeBoletosPreImpressos(**titulos, **impressora, leiaute);
}
