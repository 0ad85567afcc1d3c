/*
 * Supplies the page setup and field positions of one bank form to the shared pre-printed boleto
 * routine. Unlike a plain list of fields, the layout shifts its columns by a common offset and has
 * one line that depends on the title's value.
 */
#include "boleto/issuing/printing/U_Imprime_Boletos_Nota_Saida_Bradesco.h"

#include "boleto/issuing/printing/BoletoPreImpresso.h"
#include "platform/core/SysUtils.h"
#include "platform/data/TDataSet.h"
#include "platform/print/TRDprint.h"

void ImprimeBoletosNotaSaidaBradesco(TDataSet** titulos, TRDprint** impressora)
{
    LeiauteBoletoPreImpresso leiaute;
    leiaute.Configura = [](TRDprint& rd) {
        rd.FonteTamanhoPadrao = S12cpp;
        rd.TamanhoQteColunas = 82;
        rd.TamanhoQteLinhas = 24;
    };
    leiaute.Imprime = [](TRDprint& rd, const TDataSet& t, double numero) {
        // Added to each column below, so the whole form can be moved sideways by changing this one
        // number; a new field needs it too.
        const int d = -1;  // the form sits one column to the left
        auto s = [&t](const char* campo) { return t.FieldByName(QString::fromLatin1(campo)).AsString(); };
        auto f = [&t](const char* campo) { return t.FieldByName(QString::fromLatin1(campo)).AsFloat(); };
        rd.ImpF(1, 69 + d, s("DATA_VENCIMENTO"), negrito | comp12);
        rd.Imp(2, 2 + d, s("CIDADE"));
        rd.Imp(5, 2 + d, s("DATA_EMISSAO"));
        rd.Imp(5, 14 + d, s("NUMERO_TITULO"));
        rd.Imp(5, 44 + d, s("DATA_EMISSAO"));
        const QString valor = TextoNumero(f("VALOR"));
        // Right-aligned with the offset included: 8 characters start at 79 - 8 - 1 = 70 and end at
        // column 77.
        rd.Imp(6, 79 - valor.size() + d, valor);
        rd.Imp(8, 2 + d, TextoMoeda(f("VALOR_DESCONTO")));
        rd.Imp(8, 24 + d, s("DATA_DESCONTO"));
        rd.Imp(8, 36 + d, TextoMoeda(f("MORA_DIARIA")));
        rd.Imp(10, 2 + d, TextoNumeroBoleto(numero));
        // The payee's CNPJ as a payer reads it, not as bare digits.
        rd.Imp(11, 2 + d, QStringLiteral("CNPJ cedente: ") + TextoDocumento(s("CNPJ")));
        rd.Imp(12, 2 + d, QStringLiteral("PROTESTAR 05 DIAS APÓS O VENCIMENTO"));
        // The extra charge is printed only for a title below the minimum: with a minimum of
        // 100.00, a title of 80.00 gets the line and one of exactly 100.00 does not.
        if (f("VALOR_MINIMO_BOLETO") > f("VALOR"))
            rd.Imp(13, 2 + d, QStringLiteral("Taxa Adicional: ") + FormatFloat(QStringLiteral("###,##0.00"), f("TAXA_ADICIONAL")));
        rd.Imp(14, 2 + d, s("OBSERVACAO_ESPECIE"));
        rd.Imp(15, 6 + d, s("RAZAO_SOCIAL") + QStringLiteral(" - ") + s("CNPJ_CLIENTE"));
        rd.Imp(16, 6 + d, s("ENDERECO") + QStringLiteral(" - ") + s("BAIRRO"));
        rd.Imp(17, 6 + d, s("CEP") + QStringLiteral(" - ") + s("CIDADE") + QStringLiteral(" - ") + s("UF"));
        const QString cliente = s("CODIGO_CLIENTE") + u'/' + s("CODIGO_REPRESENTANTE");
        // Ends at column 77 like the value, so "123/45" starts at column 72. A long city on the
        // same row can reach it.
        rd.Imp(17, 79 - cliente.size() + d, cliente);
    };
    ImprimeBoletosPreImpressos(**titulos, **impressora, leiaute);
}
