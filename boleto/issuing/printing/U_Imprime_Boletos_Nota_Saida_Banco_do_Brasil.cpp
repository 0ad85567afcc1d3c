/*
 * Describes one bank form as a layout of two callbacks, one for the page setup and one that places
 * a title's fields by row and column, and hands it with the dataset and printer to the shared
 * printing routine. The callbacks capture nothing, so everything they print comes from their
 * arguments or from literals.
 */
#include "boleto/issuing/printing/U_Imprime_Boletos_Nota_Saida_Banco_do_Brasil.h"

#include "boleto/issuing/printing/BoletoPreImpresso.h"
#include "platform/data/TDataSet.h"
#include "platform/print/TRDprint.h"

void ImprimeBoletosNotaSaidaBancoDoBrasil(TDataSet** titulos, TRDprint** impressora)
{
    LeiauteBoletoPreImpresso leiaute;
    leiaute.Configura = [](TRDprint& rd) {
        rd.FonteTamanhoPadrao = S12cpp;
        rd.TamanhoQteColunas = 82;
        rd.TamanhoQteLinhas = 24;
    };
    // Reads the fields of the dataset as it is passed in and does not move it; the boleto number
    // arrives as an argument, not as a field.
    leiaute.Imprime = [](TRDprint& rd, const TDataSet& t, double numero) {
        auto s = [&t](const char* campo) { return t.FieldByName(QString::fromLatin1(campo)).AsString(); };
        auto f = [&t](const char* campo) { return t.FieldByName(QString::fromLatin1(campo)).AsFloat(); };
        rd.ImpF(2, 67, s("DATA_VENCIMENTO"), negrito | comp12);
        rd.Imp(5, 2, s("DATA_EMISSAO"));
        rd.Imp(5, 14, s("NUMERO_TITULO"));
        rd.Imp(5, 38, QStringLiteral("DM"));
        rd.Imp(5, 47, QStringLiteral("N"));
        rd.Imp(5, 51, s("DATA_EMISSAO"));
        const QString valor = TextoNumero(f("VALOR"));
        // Right-aligned by length: an 8-character value starts at column 73 and, like any other
        // length, ends at column 80.
        rd.Imp(6, 81 - valor.size(), valor);
        rd.Imp(8, 2, TextoNumeroBoleto(numero));
        rd.Imp(9, 2, QStringLiteral("Permanencia por dia: ") + TextoMoeda(f("MORA_DIARIA")));
        rd.Imp(10, 2, QStringLiteral("Apos o vencimento pagar somente no Banco do Brasil."));
        // The payee's CNPJ as a payer reads it, not as bare digits.
        rd.Imp(11, 2, QStringLiteral("CNPJ cedente : ") + TextoDocumento(s("CNPJ")));
        rd.Imp(12, 2, QStringLiteral("PROTESTAR 05 DIAS APÓS O VENCIMENTO"));
        rd.Imp(15, 6, s("NOME_CGC_CLIENTE"));
        rd.Imp(16, 6, s("ENDERECO") + QStringLiteral(" - ") + s("BAIRRO"));
        rd.Imp(17, 6, s("CEP") + QStringLiteral(" - ") + s("CIDADE"));
        const QString cliente = s("CODIGO_CLIENTE_REPRESENTANTE");
        // Shares row 17 with the postal code and city, and ends at column 80 like the value above.
        rd.Imp(17, 81 - cliente.size(), cliente);
    };
    ImprimeBoletosPreImpressos(**titulos, **impressora, leiaute);
}
