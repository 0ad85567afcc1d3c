/*
 * Gives the shared boleto routine the page setup and field positions of one bank form. The rows
 * are set closer together than the default, so row numbers here do not carry over to a form with
 * another line pitch.
 */
#include "boleto/issuing/printing/U_Imprime_Boletos_Nota_Saida_Credinosp.h"

#include "boleto/issuing/printing/BoletoPreImpresso.h"
#include "platform/data/TDataSet.h"
#include "platform/print/TRDprint.h"

void ImprimeBoletosNotaSaidaCredinosp(TDataSet** titulos, TRDprint** impressora)
{
    LeiauteBoletoPreImpresso leiaute;
    leiaute.Configura = [](TRDprint& rd) {
        rd.FonteTamanhoPadrao = S12cpp;
        rd.TamanhoQteColunas = 82;
        rd.TamanhoQteLinhas = 32;
        // Eight lines to the inch: the 32 lines make a 4-inch form. Line count and pitch must
        // change together, or the printing drifts from one form to the next.
        rd.TamanhoQteLPP = Oito;
    };
    leiaute.Imprime = [](TRDprint& rd, const TDataSet& t, double) {
        const int d = -1;
        auto s = [&t](const char* campo) { return t.FieldByName(QString::fromLatin1(campo)).AsString(); };
        auto f = [&t](const char* campo) { return t.FieldByName(QString::fromLatin1(campo)).AsFloat(); };
        rd.ImpF(3, 63 + d, s("DATA_VENCIMENTO"), negrito | comp12);
        rd.Imp(7, 2 + d, s("DATA_EMISSAO"));
        rd.Imp(7, 14 + d, s("NUMERO_TITULO"));
        rd.ImpF(7, 45 + d, s("DATA_EMISSAO"), comp17);
        const QString valor = TextoNumero(f("VALOR"));
        // Right-aligned: 8 characters start at 71 - 8 - 1 = 62 and end at column 69.
        rd.Imp(9, 71 - valor.size() + d, valor);
        rd.ImpF(12, 2 + d, QStringLiteral("APOS O VENCIMENTO COBRAR COMISSAO DE PERMANENCIA"), comp12);
        rd.ImpF(13, 2 + d, QStringLiteral("DE 5% AO MES"), comp12);
        // The invoice text is given row 15 and the payer starts at row 21.
        ImprimeNotaFiscalBoleto(rd, 15, NotaFiscalBoleto(t));
        rd.ImpF(21, 4 + d, s("RAZAO_SOCIAL") + QStringLiteral(" - ") + s("CNPJ_CLIENTE"), comp20);
        rd.ImpF(22, 4 + d, s("ENDERECO") + QStringLiteral(" - ") + s("BAIRRO"), comp20);
        rd.ImpF(23, 4 + d, s("CEP") + QStringLiteral(" - ") + s("CIDADE") + QStringLiteral(" - ") + s("UF"), comp20);
    };
    ImprimeBoletosPreImpressos(**titulos, **impressora, leiaute);
}
