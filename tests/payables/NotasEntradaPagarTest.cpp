// The incoming invoices of a payable as the detail lists them, on the demo data and on either
// engine: the advance taken into the settlement of cattle purchase order 3107 lists the
// producer's invoice of the settlement (its total paid, the settlement's advance, the purchase
// order and the settlement's date), the title of the settlement's rest lists the same invoice
// once, and the feed supplier's advance lists the invoice whose due date it paid, with its
// category and its purchase orders. The expected rows are the demo's story put through the
// list's rules, written out here; pictures land in screenshots/test_pagar_dependentes/.
#include "framework/DBGrid.h"
#include "payables/DetalhePagarTeste.h"
#include "payables/register/U_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada.h"
#include "platform/data/TDataSetModel.h"
#include "platform/data/TQuery.h"
#include "support/FormScreenshot.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QLabel>
#include <QTabWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

QString dia(int deslocamento) { return QDate::currentDate().addDays(deslocamento).toString(QStringLiteral("dd/MM/yyyy")); }

// One invoice of the list by the columns the list gives, as the clerk reads them.
struct TNotaEsperada {
    QString chave, nota, especie, serie, entrada, emissao, categoria, valorTotal, valorPago, adiantamento, ordemCompra;
    QStringList Celulas() const
    {
        return {chave, nota, especie, serie, entrada, emissao, categoria, valorTotal, valorPago, adiantamento, ordemCompra};
    }
};

// The demo's invoices. 418: the producer's invoice (NFP, series 1, entered 4 days ago, issued 5
// days ago, 86.450,00) of category 1 "Compra de gado para abate", taken in by the settlement of
// cattle purchase order 3107 made 4 days ago, whose advance was 20.000,00. 7731: the feed
// supplier's invoice (NF, series 1, entered 6 days ago, issued 7 days ago, 8.200,00) of category 2
// "Compra de insumos", delivering purchase orders 4410 and 4415; its first due date (5.000,00)
// is paid by the advance AD 2026/15.
const TNotaEsperada& notaDoAcerto()
{
    // Through the settlement: the invoice's total is paid, the settlement's advance is the
    // advance, the purchase order is the cattle purchase order and the settlement's date.
    static const TNotaEsperada n{QStringLiteral("5020"), QStringLiteral("418"), QStringLiteral("NFP"), QStringLiteral("1"), dia(-4), dia(-5),
                                 QStringLiteral("1 - Compra de gado para abate"), QStringLiteral("86.450,00"), QStringLiteral("86.450,00"),
                                 QStringLiteral("20.000,00"), QStringLiteral("3107 - ") + dia(-4)};
    return n;
}

class NotasEntradaPagar : public TDetalhePagarTeste {
protected:
    // The invoice grid as shown: its column titles, and each row's cells.
    static QStringList titulos(TDBGrid* g)
    {
        QStringList out;
        for (int c = 0; c < g->Model()->columnCount(); ++c)
            out << g->Model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        return out;
    }
    static QList<QStringList> linhas(TDBGrid* g)
    {
        QList<QStringList> out;
        for (int r = 0; r < g->Model()->rowCount(); ++r) {
            QStringList l;
            for (int c = 0; c < g->Model()->columnCount(); ++c)
                l << g->Model()->data(g->Model()->index(r, c), Qt::DisplayRole).toString();
            out << l;
        }
        return out;
    }

    // Opens the title in the detail, on its invoice tab, and runs the step there.
    void naAbaDeNotas(int chave, const std::function<void()>& passo)
    {
        listaNoTitulo(chave);
        formularios.Expect(QStringLiteral("F_Titulo_Pagar_Detalhe"), [&](QDialog&) {
            d->resize(std::max(d->width(), 1240), 640);
            QTabWidget* abas = d->PageControl1;
            EXPECT_TRUE(abas->isTabVisible(abas->indexOf(d->TabSheet6)));
            abas->setCurrentWidget(d->TabSheet6);
            QApplication::processEvents();
            passo();
            d->B_Sair->click();
            return int(mrOk);
        });
        lista->B_AlteraClick();
        EXPECT_EQ(formularios.Pending(), 0);
    }

    void fotoDaAba(const QString& nome)
    {
        QDir().mkpath(QStringLiteral(KORVU_BINARY_DIR "/screenshots/test_pagar_dependentes"));
        EXPECT_FALSE(SaveScreenshot(*d, QStringLiteral("test_pagar_dependentes/") + nome).isEmpty()) << nome.toStdString();
    }

    QStringList saldo() const
    {
        return {d->lbValorAdiantamento->text(), d->lbCompensado->text(), d->lbRessarcido->text(), d->lbSaldo->text()};
    }
};

// The advance AD 3107 (20.000,00, paid) went into the settlement of cattle purchase order 3107:
// under "Compensação" its invoice is the settlement's, once (the invoice it points to is not
// listed a second time as a plain invoice), and the balance is compensated by that invoice.
TEST_F(NotasEntradaPagar, AdiantamentoDoAcertoDeGadoListaANotaDoAcerto)
{
    naAbaDeNotas(5020, [&] {
        QTabWidget* abas = d->PageControl1;
        EXPECT_EQ(abas->tabText(abas->indexOf(d->TabSheet6)), QStringLiteral("Compensação"));
        EXPECT_EQ(titulos(d->DBGrid5),
                  (QStringList{QStringLiteral("Chave"), QStringLiteral("Nota"), QStringLiteral("Espécie"), QStringLiteral("Série"),
                               QStringLiteral("Entrada"), QStringLiteral("Emissão"), QStringLiteral("Categoria"), QStringLiteral("Valor Total"),
                               QStringLiteral("Valor Pago"), QStringLiteral("Adiantamento"), QStringLiteral("Ordem de Compra")}));
        EXPECT_EQ(linhas(d->DBGrid5), QList<QStringList>{notaDoAcerto().Celulas()});
        // 20.000,00 compensated by the one invoice the advance points to (the smaller of its
        // 86.450,00 and the advance), nothing reimbursed.
        EXPECT_EQ(saldo(), (QStringList{QStringLiteral("20.000,00"), QStringLiteral("20.000,00"), QStringLiteral("0,00"),
                                        QStringLiteral("0,00")}));
        fotoDaAba(QStringLiteral("20_compensacao_acerto_gado"));
    });
}

// The title of the settlement's rest (NFP 418, 66.450,00) lists the same invoice, once, as the
// settlement gives it: its total paid and the settlement's advance.
TEST_F(NotasEntradaPagar, TituloDoRestoDoAcertoListaANotaUmaVez)
{
    naAbaDeNotas(5021, [&] {
        QTabWidget* abas = d->PageControl1;
        EXPECT_EQ(abas->tabText(abas->indexOf(d->TabSheet6)), QStringLiteral("Nota Entrada"));
        EXPECT_EQ(linhas(d->DBGrid5), QList<QStringList>{notaDoAcerto().Celulas()});
    });
}

// The advance AD 2026/15 (5.000,00) paid the first due date of invoice 7731: the list shows
// that due date's paid value, what advances paid of the invoice, its category and both purchase
// orders it delivered.
TEST_F(NotasEntradaPagar, AdiantamentoPorVencimentoComCategoriaEOrdensDeCompra)
{
    naAbaDeNotas(5022, [&] {
        QTabWidget* abas = d->PageControl1;
        EXPECT_EQ(abas->tabText(abas->indexOf(d->TabSheet6)), QStringLiteral("Compensação"));
        const TNotaEsperada nota{QStringLiteral("5022"), QStringLiteral("7731"), QStringLiteral("NF"), QStringLiteral("1"), dia(-6), dia(-7),
                                 QStringLiteral("2 - Compra de insumos"), QStringLiteral("8.200,00"), QStringLiteral("5.000,00"),
                                 QStringLiteral("5.000,00"), QStringLiteral("4410, 4415")};
        EXPECT_EQ(linhas(d->DBGrid5), QList<QStringList>{nota.Celulas()});
        EXPECT_EQ(saldo(), (QStringList{QStringLiteral("5.000,00"), QStringLiteral("5.000,00"), QStringLiteral("0,00"), QStringLiteral("0,00")}));
        fotoDaAba(QStringLiteral("21_compensacao_ordens_compra"));
    });
}

// The files of the settlement's invoice: those of every title that pays the settlement, and not
// those of a title of another invoice.
TEST_F(NotasEntradaPagar, AnexosDaNotaDoAcertoSaoOsDosTitulosDoAcerto)
{
    db.Exec(QStringLiteral("INSERT INTO KORVU_FIN.TITULO_PAGAR_ANEXOS (ID_TITULO_PAGAR_ANEXOS, SEQUENCIAL_TITULO_PAGAR, DESCRICAO, NOME_ARQUIVO)"
                           " VALUES (9401, 5020, 'Recibo do adiantamento', 'recibo.pdf'), (9402, 5021, 'Romaneio do gado', 'romaneio.pdf'),"
                           " (9403, 5023, 'Boleto da ração', 'boleto.pdf')"));
    TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada visor;
    ASSERT_TRUE(visor.Abre(5020));
    QStringList anexos;
    for (visor.Q_NotaEntradaAnexos->First(); !visor.Q_NotaEntradaAnexos->Eof(); visor.Q_NotaEntradaAnexos->Next())
        anexos << visor.Q_NotaEntradaAnexos->FieldByName(QStringLiteral("ORIGEM")).AsString() + u'|' +
                      visor.Q_NotaEntradaAnexos->FieldByName(QStringLiteral("NOME_ARQUIVO")).AsString();
    EXPECT_EQ(anexos, (QStringList{QStringLiteral("Título - AD 3107|recibo.pdf"), QStringLiteral("Título - NFP 418|romaneio.pdf")}));
}

}  // namespace
