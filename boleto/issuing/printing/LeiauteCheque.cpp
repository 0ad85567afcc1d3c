/*
 * Prints the front of cheques at positions configured per bank. A bank row is turned into a layout
 * structure, which sizes the printer page and then places the amount, words, payee, date and year
 * of each cheque. Cheques can stand side by side on one page, so the page width and the column
 * offsets both derive from the width of a single cheque. The page has to be configured with the
 * same layout that is later used for printing.
 */
#include "boleto/issuing/printing/LeiauteCheque.h"

#include "boleto/issuing/printing/ExtensoCheque.h"
#include "platform/core/Exception.h"
#include "platform/core/SysUtils.h"
#include "platform/data/TQuery.h"
#include "platform/print/TRDprint.h"
#include "shared/Rotinas.h"
#include "shared/TExtenso.h"

#include <algorithm>

// Accepts any dataset positioned on a row with these columns; codigoBanco serves only the error
// text.
LeiauteCheque LeiauteChequeDaLinha(const TDataSet& banco, int codigoBanco)
{
    auto i = [&banco](const char* c) { return banco.FieldByName(QString::fromLatin1(c)).AsInteger(); };
    LeiauteCheque l;
    l.linhas = i("QUANTIDADE_LINHAS");
    l.largura = i("LARGURA");
    // Zero counts as one cheque, since ConfiguraPaginaCheque multiplies by this value and would
    // otherwise get a page of no columns.
    l.cheques = std::max(1, i("QUANTIDADE_CHEQUES"));
    l.oitavos = i("IMPRESSAO_OITAVOS") == 1;
    l.linhaValor = i("LINHA_VALOR");
    l.colunaValor = i("COLUNA_VALOR");
    l.linhaExtenso1 = i("LINHA_EXTENSO1");
    l.colunaExtenso1 = i("COLUNA_EXTENSO1");
    l.linhaExtenso2 = i("LINHA_EXTENSO2");
    l.colunaExtenso2 = i("COLUNA_EXTENSO2");
    l.linhaNominal = i("LINHA_NOMINAL");
    l.colunaNominal = i("COLUNA_NOMINAL");
    l.linhaData = i("LINHA_DATA");
    l.colunaData = i("COLUNA_DATA");
    l.linhaAno = i("LINHA_ANO");
    l.colunaAno = i("COLUNA_ANO");
    // Only the page dimensions are checked; the field positions are passed on as stored.
    if (l.linhas <= 0 || l.largura <= 0)
        throw Exception(QStringLiteral("O formulário de cheque do banco %1 não tem linhas e largura cadastradas.").arg(codigoBanco));
    return l;
}

LeiauteCheque LeiauteChequeDoBanco(int codigoBanco)
{
    TQuery q;
    q.SetSQLText(QStringLiteral(
        "/*PRG #4380*/ SELECT QUANTIDADE_LINHAS, LARGURA, QUANTIDADE_CHEQUES, IMPRESSAO_OITAVOS, LINHA_VALOR, COLUNA_VALOR,"
        " LINHA_EXTENSO1, COLUNA_EXTENSO1, LINHA_EXTENSO2, COLUNA_EXTENSO2, LINHA_NOMINAL, COLUNA_NOMINAL, LINHA_DATA, COLUNA_DATA,"
        " LINHA_ANO, COLUNA_ANO FROM KORVU_FIN.BANCO WHERE CODIGO_BANCO = :banco"));
    q.ParamByName(QStringLiteral("banco")).SetAsInteger(codigoBanco);
    q.Open();
    // A missing bank gets its own message, distinct from a bank whose row exists but lacks
    // dimensions.
    if (q.IsEmpty())
        throw Exception(QStringLiteral("O banco %1 não tem o formulário de cheque cadastrado.").arg(codigoBanco));
    return LeiauteChequeDaLinha(q, codigoBanco);
}

void ConfiguraPaginaCheque(TRDprint& impressora, const LeiauteCheque& leiaute)
{
    impressora.TamanhoQteLPP = leiaute.oitavos ? Oito : Seis;
    // The width covers all cheques across: 80 columns and 3 cheques make a 240-column page.
    impressora.TamanhoQteColunas = leiaute.largura * leiaute.cheques;
    impressora.TamanhoQteLinhas = leiaute.linhas;
}

void ImprimeFrenteCheque(TRDprint& impressora, const LeiauteCheque& l, int posicao, const FrenteCheque& c, TExtenso& extenso)
{
    // posicao counts from 0. With a width of 80, position 2 shifts every column by 160, while the
    // lines stay the same.
    const int d = l.largura * posicao;
    const QString valor = FormatFloat(QStringLiteral("###,###,##0.00"), c.Valor);
    impressora.Imp(l.linhaValor, l.colunaValor + d, u'(' + valor + u')');
    // The amount must be set before Texto is read below. The same formatted figures also go to
    // ExtensoEmDuasLinhas, because their length moves the point where the words are cut when the
    // amount comes first.
    extenso.SetValor(Currency::FromDouble(c.Valor));
    // Upper-cased with the accented letters too ("TRÊS").
    const LinhasExtensoCheque e = ExtensoEmDuasLinhas(extenso.Texto().toUpper(), valor, c.ValorAntesDoExtenso);
    impressora.Imp(l.linhaExtenso1, l.colunaExtenso1 + d, e.Linha1);
    impressora.Imp(l.linhaExtenso2, l.colunaExtenso2 + d, e.Linha2);
    // Asterisks fill the payee field up to 55 characters, leaving no room to add to the name: a
    // 40-character name is followed by 15.
    impressora.Imp(l.linhaNominal, l.colunaNominal + d, c.Nominal + RepeteCaractere(u'*', 55 - int(c.Nominal.size())));
    // Four spaces separate the two-digit day from the month name; the year is printed apart
    // because it has its own line and column in the layout.
    impressora.Imp(l.linhaData, l.colunaData + d,
                   c.Cidade + QStringLiteral(", ") + c.Data.toString(QStringLiteral("dd")) + QStringLiteral("    ") + NomeMes(c.Data.month()));
    impressora.Imp(l.linhaAno, l.colunaAno + d, c.Data.toString(QStringLiteral("yyyy")));
}
