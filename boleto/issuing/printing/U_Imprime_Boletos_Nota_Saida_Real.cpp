/*
 * Gives the shared boleto routine the page setup and field positions of one bank form. The boleto
 * number that the routine passes to the callback is left unnamed, because this layout does not
 * print it.
 */
#include "boleto/issuing/printing/U_Imprime_Boletos_Nota_Saida_Real.h"

#include "boleto/issuing/printing/BoletoPreImpresso.h"
#include "platform/data/TDataSet.h"
#include "platform/print/TRDprint.h"

void ImprimeBoletosNotaSaidaReal(TDataSet** titulos, TRDprint** impressora)
{
    LeiauteBoletoPreImpresso leiaute;
    leiaute.Configura = [](TRDprint& rd) {
        rd.FonteTamanhoPadrao = S12cpp;
        rd.TamanhoQteColunas = 82;
        rd.TamanhoQteLinhas = 24;
    };
    leiaute.Imprime = [](TRDprint& rd, const TDataSet& t, double) {
        // Moves every column written here one to the left; the invoice text gets only a row, so
        // this offset does not reach it.
        const int d = -1;
        auto s = [&t](const char* campo) { return t.FieldByName(QString::fromLatin1(campo)).AsString(); };
        auto f = [&t](const char* campo) { return t.FieldByName(QString::fromLatin1(campo)).AsFloat(); };
        rd.Imp(2, 2 + d, s("CIDADE"));
        rd.ImpF(2, 69 + d, s("DATA_VENCIMENTO"), negrito | comp12);
        rd.Imp(6, 2 + d, s("DATA_EMISSAO"));
        rd.Imp(6, 14 + d, s("NUMERO_TITULO"));
        rd.Imp(6, 48 + d, s("DATA_EMISSAO"));
        const QString valor = TextoNumero(f("VALOR"));
        // Right-aligned: 8 characters start at 79 - 8 - 1 = 70 and end at column 77.
        rd.Imp(7, 79 - valor.size() + d, valor);
        rd.Imp(9, 2 + d, QStringLiteral("APOS O VENCIMENTO COBRAR COMISSAO DE PERMANENCIA DE 5%"));
        rd.Imp(10, 2 + d, QStringLiteral("AO MES"));
        ImprimeNotaFiscalBoleto(rd, 12, NotaFiscalBoleto(t));
        // The payer's lines use a narrower pitch than the rest, so long names and addresses fit
        // the width. They start three rows below the invoice text.
        rd.ImpF(15, 6 + d, s("RAZAO_SOCIAL") + QStringLiteral(" - ") + s("CNPJ_CLIENTE"), comp20);
        rd.ImpF(16, 6 + d, s("ENDERECO") + QStringLiteral(" - ") + s("BAIRRO"), comp20);
        rd.ImpF(17, 6 + d, s("CEP") + QStringLiteral(" - ") + s("CIDADE") + QStringLiteral(" - ") + s("UF"), comp20);
    };
    ImprimeBoletosPreImpressos(**titulos, **impressora, leiaute);
}
