// The payables list as a clerk works in it, on the demo data: opened the way the host opens it,
// the first show, the state boxes, the searches, the colours, a new title with its defaults and
// checks, the deletes the rules refuse, the listing; and the list as the goods-return wizard
// drives it. The database is read after each step; pictures land in screenshots/test_pagar_lista/.
#include "framework/DBGrid.h"
#include "framework/FormDriver.h"
#include "framework/U_Preview.h"
#include "payables/register/TituloPagarHost.h"
#include "payables/register/U_Titulo_Pagar.h"
#include "payables/register/U_Titulo_Pagar_DataPagamento.h"
#include "payables/register/U_Titulo_Pagar_Detalhe.h"
#include "platform/data/TQuery.h"
#include "platform/report/TQuickRep.h"
#include "platform/ui/ScriptedDialogService.h"
#include "payables/TelaPagarTeste.h"
#include "support/ReportTestSupport.h"
#include "suitedb/TemporaryTables.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QSet>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using telapagar::digita;
using telapagar::marca;
using telapagar::sai;
using telapagar::seleciona;

// A picture into screenshots/test_pagar_lista/.
void foto(QWidget& w, const QString& nome) { telapagar::foto(w, QStringLiteral("test_pagar_lista"), nome); }

QString hojeSql() { return QStringLiteral("DATE('now', 'localtime')"); }

// The keys the list shows.
QSet<qint64> chavesDaLista(TF_Titulo_Pagar& lista)
{
    QSet<qint64> chaves;
    TQuery* q = lista.Q_TituloPagar;
    const int campo = q->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).Index();
    for (int i = 0; i < q->RecordCount(); ++i)
        chaves << q->RowValue(i, campo).toLongLong();
    return chaves;
}

// The keys of the titles of company 1 with a species granted to KORVU that meet a condition,
// read straight from the tables.
QSet<qint64> chavesNoBanco(const TestDatabase& db, const QString& condicao)
{
    QSet<qint64> chaves;
    const QString sql = QStringLiteral(
        "SELECT GROUP_CONCAT(T.SEQUENCIAL_TITULO_PAGAR) FROM KORVU_FIN.TITULO_PAGAR T"
        "  LEFT JOIN KORVU_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR"
        " WHERE T.CODIGO_EMPRESA = 1 AND T.SEQUENCIAL_ESPECIE_TITULO IN"
        "       (SELECT ID_ESPECIE_TITULO FROM KORVU_FIN.ESPECIE_TITULO_USUARIO WHERE USUARIO = 'KORVU') AND (%1)").arg(condicao);
    for (const QString& c : db.Scalar(sql).split(u',', Qt::SkipEmptyParts))
        chaves << c.toLongLong();
    return chaves;
}

void busca(TF_Titulo_Pagar& lista, int campo, const QString& operador, const QString& texto)
{
    lista.ComboBox1->setCurrentIndex(campo);
    lista.ComboBox2->setCurrentIndex(lista.ComboBox2->findText(operador));
    lista.Word_Search->setText(texto);
    lista.B_Pesquisa->click();
}

// How many pixels of a row's cells are mostly red, mostly blue or dark.
struct TCoresLinha {
    int vermelho = 0;
    int azul = 0;
    int escuro = 0;
};
TCoresLinha coresDaLinha(TF_Titulo_Pagar& lista, qint64 chave)
{
    TCoresLinha c;
    if (!lista.Q_TituloPagar->Locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), chave))
        return c;
    const int linha = lista.Q_TituloPagar->RecNo() - 1;
    lista.DBGrid1->scrollTo(lista.DBGrid1->model()->index(linha, 3));
    lista.DBGrid1->clearSelection();
    lista.B_Pesquisa->setFocus();
    QApplication::processEvents();
    const QImage img = lista.DBGrid1->viewport()->grab().toImage();
    for (int coluna : {3, 5}) {
        const QRect r = lista.DBGrid1->visualRect(lista.DBGrid1->model()->index(linha, coluna));
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                const QColor p = img.pixelColor(x, y);
                if (p.red() > 180 && p.green() < 90 && p.blue() < 90)
                    ++c.vermelho;
                else if (p.blue() > 180 && p.red() < 90 && p.green() < 90)
                    ++c.azul;
                else if (p.red() < 90 && p.green() < 90 && p.blue() < 90)
                    ++c.escuro;
            }
    }
    return c;
}

class TituloPagarLista : public ::testing::Test {
protected:
    TestDatabase db;
    ScriptedDialogService dialogos;
    ScopedDialogService escopo{dialogos};
    ScopedFormDriver formularios;
};

TEST_F(TituloPagarLista, OEscriturarioNaListaDeTitulosAPagar)
{
    bool percorreu = false;
    formularios.Expect(QStringLiteral("F_Titulo_Pagar"), [&](QDialog& form) {
        auto& lista = static_cast<TF_Titulo_Pagar&>(form);
        lista.resize(1280, 640);
        QApplication::processEvents();

        // First show: the open titles due from today, of every permitted company.
        EXPECT_EQ(lista.Combo_Empresa->currentText(), QStringLiteral("<Todas>"));
        EXPECT_TRUE(lista.CheckBox1->isChecked());
        EXPECT_FALSE(lista.CheckBox2->isChecked() || lista.CheckBox3->isChecked() || lista.CheckBox4->isChecked());
        EXPECT_TRUE(lista.B_Recibo->isVisibleTo(&lista));
        const QSet<qint64> iniciais = chavesDaLista(lista);
        EXPECT_EQ(iniciais, chavesNoBanco(db, QStringLiteral("T.DATA_BAIXA IS NULL AND T.DATA_VENCIMENTO >= ") + hojeSql()));
        EXPECT_TRUE(iniciais.contains(5001) && iniciais.contains(5005) && !iniciais.contains(5003) && !iniciais.contains(5004));
        foto(lista, QStringLiteral("01_lista_inicial"));

        // "Vencidos" too: every open title.
        lista.CheckBox3->click();
        lista.B_Pesquisa->click();
        EXPECT_EQ(chavesDaLista(lista), chavesNoBanco(db, QStringLiteral("T.DATA_BAIXA IS NULL")));
        // "PagFor": "Abertos" and "Vencidos" follow, "Liquidados" goes; only titles in a file awaiting its return.
        lista.CheckBox2->click();
        lista.CheckBox4->click();
        EXPECT_TRUE(lista.CheckBox1->isChecked() && lista.CheckBox3->isChecked());
        EXPECT_FALSE(lista.CheckBox2->isChecked());
        lista.B_Pesquisa->click();
        EXPECT_EQ(chavesDaLista(lista), chavesNoBanco(db, QStringLiteral("T.DATA_BAIXA IS NULL AND EXISTS (SELECT 1 FROM"
                                                                        " KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO I WHERE I.SEQUENCIAL_TITULO_PAGAR ="
                                                                        " T.SEQUENCIAL_TITULO_PAGAR AND I.RETORNO IS NULL)")));
        EXPECT_FALSE(chavesDaLista(lista).isEmpty());
        lista.CheckBox2->click();
        EXPECT_FALSE(lista.CheckBox4->isChecked());
        // "Liquidados" and "Vencidos": every settled title (also one paid before it fell due) and the overdue ones.
        marca(lista.CheckBox1, false);
        lista.B_Pesquisa->click();
        const QSet<qint64> liquidadosVencidos = chavesDaLista(lista);
        EXPECT_EQ(liquidadosVencidos, chavesNoBanco(db, QStringLiteral("T.DATA_BAIXA IS NOT NULL OR T.DATA_VENCIMENTO < ") + hojeSql()));
        EXPECT_TRUE(liquidadosVencidos.contains(5011));
        // All three: everything.
        marca(lista.CheckBox1, true);
        lista.B_Pesquisa->click();
        const QSet<qint64> todos = chavesNoBanco(db, QStringLiteral("1 = 1"));
        EXPECT_EQ(chavesDaLista(lista), todos);

        // "Valor" "<=" 100: the values as numbers.
        busca(lista, 9, QStringLiteral("<="), QStringLiteral("100"));
        EXPECT_TRUE(lista.Q_TituloPagar->SQLText().contains(QStringLiteral("AND T.VALOR <= :VALOR")));
        const QSet<qint64> ate100 = chavesNoBanco(db, QStringLiteral("T.VALOR <= 100"));
        EXPECT_EQ(chavesDaLista(lista), ate100);
        EXPECT_GE(ate100.size(), 3);
        // "Favorecido" containing "ab", in capitals: both sides folded, UPPER(...) LIKE '%AB%'.
        busca(lista, 4, QStringLiteral("Contendo"), QStringLiteral("ab"));
        EXPECT_TRUE(lista.Q_TituloPagar->SQLText().contains(QStringLiteral("AND UPPER(F.RAZAO_SOCIAL) LIKE :FAVORECIDO")));
        EXPECT_EQ(lista.Q_TituloPagar->ParamByName(QStringLiteral("FAVORECIDO")).AsString(), QStringLiteral("%AB%"));
        const QSet<qint64> ab = chavesNoBanco(db, QStringLiteral("UPPER(F.RAZAO_SOCIAL) LIKE '%AB%'"));
        EXPECT_EQ(chavesDaLista(lista), ab);
        EXPECT_TRUE(ab.contains(5008));                       // Importadora Atlântico ABM
        EXPECT_TRUE(ab.contains(5001));                       // Cabral: "ab" in small letters, found as the clerk means it
        foto(lista, QStringLiteral("02_busca_favorecido"));
        // "Idêntico" compares as typed, and the fold of the search before is gone from the text.
        lista.RadioIdentico->setChecked(true);
        busca(lista, 4, QStringLiteral("Contendo"), QStringLiteral("ab"));
        EXPECT_FALSE(lista.Q_TituloPagar->SQLText().contains(QStringLiteral("UPPER(F.RAZAO_SOCIAL)")));
        const QSet<qint64> abIdentico = chavesNoBanco(db, QStringLiteral("F.RAZAO_SOCIAL LIKE '%ab%'"));
        EXPECT_EQ(chavesDaLista(lista), abIdentico);
        EXPECT_TRUE(abIdentico.contains(5001));
        EXPECT_FALSE(abIdentico.contains(5008));
        // "Minúsculas" folds the column once, by LOWER alone.
        lista.RadioMinuscula->setChecked(true);
        busca(lista, 4, QStringLiteral("Contendo"), QStringLiteral("AB"));
        EXPECT_TRUE(lista.Q_TituloPagar->SQLText().contains(QStringLiteral("AND LOWER(F.RAZAO_SOCIAL) LIKE :FAVORECIDO")));
        EXPECT_EQ(chavesDaLista(lista), ab);
        lista.RadioMaiuscula->setChecked(true);
        busca(lista, 4, QStringLiteral("Contendo"), QStringLiteral("ab"));
        EXPECT_EQ(chavesDaLista(lista), ab);
        // The company box searches again from the designed text: no operator of the earlier search stays.
        lista.Combo_Empresa->setCurrentIndex(lista.Combo_Empresa->findData(1.0));
        emit lista.Combo_Empresa->activated(lista.Combo_Empresa->currentIndex());
        EXPECT_EQ(lista.Q_TituloPagar->SQLText().count(QStringLiteral("LIKE")), 1);
        EXPECT_EQ(chavesDaLista(lista), ab);
        busca(lista, 9, QStringLiteral(">="), QStringLiteral("2000"));
        emit lista.Combo_Empresa->activated(lista.Combo_Empresa->currentIndex());
        EXPECT_EQ(chavesDaLista(lista), chavesNoBanco(db, QStringLiteral("T.VALOR >= 2000")));
        // A value that is no number is refused in Portuguese, and the list stays usable.
        busca(lista, 9, QStringLiteral("="), QStringLiteral("cem"));
        EXPECT_FALSE(dialogos.Shown().isEmpty());
        EXPECT_TRUE(!dialogos.Shown().isEmpty() && dialogos.Last().Text.contains(QStringLiteral("\"cem\" não é um número"))) << dialogos.Last().Text.toStdString();

        // Colours: the overdue open title red, the open one blue, the settled one in the grid's own.
        busca(lista, 0, QStringLiteral("Contendo"), QString());
        const TCoresLinha vencido = coresDaLinha(lista, 5003);
        const TCoresLinha aberto = coresDaLinha(lista, 5001);
        const TCoresLinha liquidado = coresDaLinha(lista, 5004);
        EXPECT_GT(vencido.vermelho, 20);
        EXPECT_EQ(vencido.azul, 0);
        EXPECT_GT(aberto.azul, 20);
        EXPECT_EQ(aberto.vermelho, 0);
        EXPECT_GT(liquidado.escuro, 20);
        EXPECT_EQ(liquidado.vermelho + liquidado.azul, 0);
        foto(lista, QStringLiteral("03_cores_todos"));

        // A new title: its defaults, the number's form, a blocked supplier, the fine from its rate,
        // the discount refused without its deadline.
        const qint64 proxima = db.Scalar(QStringLiteral("SELECT VALOR + 1 FROM KORVU.SEQUENCIA WHERE NOME = 'SQ_TITULO_PAGAR'")).toLongLong();
        lista.Combo_Empresa->setCurrentIndex(lista.Combo_Empresa->findData(0.0));
        formularios.Expect(QStringLiteral("F_Titulo_Pagar_Detalhe"), [&](QDialog& dialogo) {
            auto& d = static_cast<TF_Titulo_Pagar_Detalhe&>(dialogo);
            TQuery* q = lista.Q_TituloPagar;
            const auto campo = [q](const char* nome) { return q->FieldByName(QString::fromLatin1(nome)).AsString(); };
            EXPECT_EQ(q->State(), dsInsert);
            EXPECT_EQ(q->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).AsLargeInt(), proxima);
            EXPECT_EQ(campo("CODIGO_EMPRESA"), QStringLiteral("1"));
            EXPECT_EQ(campo("CODIGO_EMPRESA_LOCAL"), QStringLiteral("1"));
            EXPECT_EQ(campo("ORIGEM"), QStringLiteral("D"));
            EXPECT_EQ(campo("USUARIO_CRIACAO"), QStringLiteral("KORVU"));
            EXPECT_EQ(campo("MODALIDADE_PAGAMENTO"), QStringLiteral("00"));
            EXPECT_EQ(campo("TIPO_DESCONTO"), QStringLiteral("P"));
            EXPECT_EQ(campo("DESC_TIPO_DESCONTO"), QStringLiteral("%"));
            EXPECT_EQ(campo("CODIGO_ESPECIE"), QStringLiteral("DUP"));
            EXPECT_EQ(campo("CODIGO_INDICE"), QStringLiteral("1"));
            EXPECT_EQ(q->FieldByName(QStringLiteral("DATA_EMISSAO")).AsDate(), QDate::currentDate());
            EXPECT_TRUE(q->FieldByName(QStringLiteral("VALOR")).AsCurrency().IsZero());
            EXPECT_TRUE(d.DBDateEdit1->isEnabled());
            EXPECT_FALSE(d.RG_Origem->findChild<QRadioButton*>(QStringLiteral("RG_Origem_O"))->isEnabled());

            digita(d.DBEdit1, QStringLiteral("ÂB$12"));
            sai(d.DBEdit2);
            EXPECT_EQ(campo("NUMERO_TITULO"), QStringLiteral("AB.12"));
            EXPECT_EQ(d.DBEdit1->text(), QStringLiteral("AB.12"));
            // GRÁFICA NOVA ERA is blocked: the warning box, and the focus back on the supplier.
            digita(d.DBEdit2, QStringLiteral("1455"));
            sai(d.DBEdit7);
            EXPECT_EQ(dialogos.Last().Caption, QStringLiteral("Fornecedor bloqueado"));
            EXPECT_EQ(dialogos.Last().Text, QStringLiteral("Não é possível realizar esta operação com um fornecedor bloqueado"));
            QApplication::processEvents();
            EXPECT_EQ(QApplication::focusWidget(), d.DBEdit2);
            digita(d.DBEdit2, QStringLiteral("1452"));
            sai(d.DBEdit7);
            EXPECT_EQ(campo("RAZAO_SOCIAL_FORNECEDOR"), QStringLiteral("Laboratório Santa Clara Ltda"));
            EXPECT_EQ(d.DBText4->text(), QStringLiteral("Laboratório Santa Clara Ltda"));
            const QString vencimento = QDate::currentDate().addDays(30).toString(QStringLiteral("dd/MM/yyyy"));
            digita(d.DBDateEdit2, vencimento);
            digita(d.DBDateEdit3, vencimento);
            digita(d.DBEdit7, QStringLiteral("1000"));
            digita(d.dbMultaPerc, QStringLiteral("2"));
            sai(d.DBEdit8);
            EXPECT_EQ(q->FieldByName(QStringLiteral("MULTA")).AsCurrency(), Currency::FromCents(2000));
            EXPECT_EQ(d.DBEdit8->text(), QStringLiteral("20"));
            digita(d.DuvuviDBCalcEdit4, QStringLiteral("10"));
            sai(d.DBEdit16);
            d.DBComboBox1->setCurrentIndex(1);
            emit d.DBComboBox1->activated(1);
            foto(d, QStringLiteral("04_novo_titulo"));
            const int mensagens = int(dialogos.Shown().size());
            d.B_Grava->click();
            EXPECT_EQ(int(dialogos.Shown().size()), mensagens + 1);
            EXPECT_EQ(dialogos.Last().Text, QStringLiteral("Foi informado Desconto para este Título mas não foi informado a Data Limite do"
                                                           " Desconto. Por favor, verifique!"));
            EXPECT_EQ(q->State(), dsInsert);
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = %1").arg(proxima)),
                      QStringLiteral("0"));
            digita(d.DBDateEdit4, QDate::currentDate().addDays(20).toString(QStringLiteral("dd/MM/yyyy")));
            sai(d.DBEdit16);
            d.B_Grava->click();
            return dialogo.result();
        });
        lista.B_Novo->click();
        EXPECT_EQ(formularios.Pending(), 0);
        EXPECT_EQ(db.Scalar(QStringLiteral(
                      "SELECT NUMERO_TITULO || '|' || VALOR || '|' || MULTA || '|' || JUROS_MULTA || '|' || DESCONTO || '|' || TIPO_DESCONTO"
                      " || '|' || DATA_DESCONTO || '|' || DATA_EMISSAO || '|' || DATA_VENCIMENTO || '|' || ORIGEM || '|' || USUARIO_CRIACAO"
                      " || '|' || CODIGO_EMPRESA || '|' || CODIGO_EMPRESA_LOCAL || '|' || SEQUENCIAL_ESPECIE_TITULO || '|' || NUMERO_TITULO_BANCO"
                      " || '|' || MODALIDADE_PAGAMENTO || '|' || CODIGO_FORNECEDOR || '|' || ABATIMENTO"
                      " FROM KORVU_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = %1")
                              .arg(proxima)),
                  QStringLiteral("AB.12|1000|20|2|10|V|%1|%2|%3|D|KORVU|1|1|2|.|00|1452|0")
                      .arg(QDate::currentDate().addDays(20).toString(Qt::ISODate), QDate::currentDate().toString(Qt::ISODate),
                           QDate::currentDate().addDays(30).toString(Qt::ISODate)));
        EXPECT_FALSE(lista.Q_TituloPagar->UpdatesPending());

        // Deletes the rules refuse: an incoming invoice's title, an approved one; the new one goes.
        const auto exclui = [&](qint64 chave) {
            EXPECT_TRUE(seleciona(lista, chave)) << chave;
            dialogos.Answer(mrYes);
            lista.B_Exclui->click();
            return db.Scalar(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = %1").arg(chave));
        };
        EXPECT_EQ(exclui(5010), QStringLiteral("1"));
        EXPECT_EQ(dialogos.Last().Text, QStringLiteral("Atenção! Só é permitido excluir Títulos de Origem Notas de Entrada, Contratos,"
                                                       " Adiantamentos e Conversão por suas respectivas Telas!"));
        EXPECT_EQ(exclui(5001), QStringLiteral("1"));
        EXPECT_EQ(dialogos.Last().Text, QStringLiteral("Atenção! Não é permitido excluir um título já aprovado!"));
        EXPECT_EQ(exclui(5006), QStringLiteral("1"));
        EXPECT_EQ(dialogos.Last().Text, QStringLiteral("Atenção! Não é permitido excluir um título reprovado!"));
        EXPECT_EQ(exclui(proxima), QStringLiteral("0"));
        EXPECT_FALSE(chavesDaLista(lista).contains(proxima));
        EXPECT_TRUE(chavesDaLista(lista).contains(5010));

        // The listing of what the list shows, with the totals of its value columns.
        busca(lista, 4, QStringLiteral("Contendo"), QStringLiteral("ab"));
        const QString totalValor = db.Scalar(QStringLiteral("SELECT TOTAL(T.VALOR) FROM KORVU_FIN.TITULO_PAGAR T JOIN KORVU_MAT.FORNECEDOR F"
                                                            " ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR WHERE UPPER(F.RAZAO_SOCIAL) LIKE '%AB%'"
                                                            " AND T.CODIGO_EMPRESA = 1"));
        const QString totalBR = Currency::FromDouble(totalValor.toDouble()).ToBR(2);
        formularios.Expect(QStringLiteral("F_Preview"), [&](QDialog& preview) {
            auto& p = static_cast<TF_Preview&>(preview);
            preview.resize(1000, 760);
            QApplication::processEvents();
            foto(preview, QStringLiteral("05_listagem"));
            const QString pdf = ReportTest::OutputPath(QStringLiteral("pagar_listagem.pdf"));
            p.Report()->ExportToPdf(pdf);
            const QString texto = ReportTest::PdfText(pdf);
            EXPECT_TRUE(texto.contains(QStringLiteral("Listagem de Títulos a Pagar")));
            EXPECT_TRUE(texto.contains(QStringLiteral("Empresa: <Todas>")));
            EXPECT_TRUE(texto.contains(QStringLiteral("Importadora Atlântico ABM Ltda")));
            EXPECT_TRUE(texto.contains(QStringLiteral("[X] Abertos")));
            EXPECT_TRUE(texto.contains(QStringLiteral("Usuário: KORVU")));
            EXPECT_TRUE(texto.contains(totalBR)) << totalBR.toStdString() << "\n" << texto.toStdString();
            return int(mrOk);
        });
        lista.B_Print->click();
        EXPECT_EQ(formularios.Pending(), 0);
        percorreu = true;
        return int(mrOk);
    });
    AbreTituloPagarHost(true);
    EXPECT_TRUE(percorreu);
    EXPECT_EQ(formularios.Pending(), 0);
}

// The demo's dollar title 5008 (Importadora Atlântico, US$ 1.500,00 at today's 5,20): its own
// amounts show "US$" in the grid and in the detail; the updated value the list gives in reais
// (1.500,00 × 5,20 = 7.800,00) shows bare, as every amount in reais; the detail works it out in
// the title's dollars (at its show and at each value field's exit), and shows it with "US$". A
// real title's amounts show no symbol.
TEST_F(TituloPagarLista, TituloEmDolarMostraASuaMoeda)
{
    TF_Titulo_Pagar lista;
    lista.resize(1280, 640);
    for (QCheckBox* c : {lista.CheckBox1, lista.CheckBox2, lista.CheckBox3})
        c->setChecked(true);
    lista.B_PesquisaClick();
    const auto celula = [&](qint64 chave, const QString& titulo) {
        if (!lista.Q_TituloPagar->Locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), chave))
            return QStringLiteral("sem linha");
        const int linha = lista.Q_TituloPagar->RecNo() - 1;
        QAbstractItemModel* m = lista.DBGrid1->model();
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->headerData(c, Qt::Horizontal).toString() == titulo)
                return m->data(m->index(linha, c)).toString();
        return QStringLiteral("sem coluna");
    };
    EXPECT_FALSE(celula(5001, QStringLiteral("Valor")).contains(u'$')) << celula(5001, QStringLiteral("Valor")).toStdString();
    EXPECT_FALSE(celula(5001, QStringLiteral("Valor Atualizado")).contains(u'$'));
    // The dollar title found by its number, as the clerk searches it.
    lista.Word_Search->setText(QStringLiteral("INV-2026"));
    lista.B_PesquisaClick();
    EXPECT_EQ(celula(5008, QStringLiteral("Valor")), QStringLiteral("US$ 1.500,00"));
    EXPECT_EQ(celula(5008, QStringLiteral("Valor Atualizado")), QStringLiteral("7.800,00"));
    ASSERT_TRUE(lista.Q_TituloPagar->Locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), 5008));
    lista.DBGrid1->scrollTo(lista.DBGrid1->model()->index(lista.Q_TituloPagar->RecNo() - 1, 0));
    foto(lista, QStringLiteral("09_lista_titulo_em_dolar"));

    TF_Titulo_Pagar_Detalhe* d = lista.F_Titulo_Pagar_Detalhe;
    formularios.Expect(QStringLiteral("F_Titulo_Pagar_Detalhe"), [&](QDialog&) {
        d->resize(1100, 640);
        QApplication::processEvents();
        EXPECT_EQ(d->DBText7->text(), QStringLiteral("US$ 1.500,00"));
        EXPECT_EQ(d->lbCifraValor->text() + u' ' + d->DBEdit7->text(), QStringLiteral("US$ 1.500,00"));
        foto(*d, QStringLiteral("10_detalhe_titulo_em_dolar"));
        // Leaving the expenses field works the updated value out again, still in dollars.
        digita(d->DBEdit14, QStringLiteral("0,00"));
        sai(d->DBEdit7);
        QApplication::processEvents();
        EXPECT_EQ(d->DBText7->text(), QStringLiteral("US$ 1.500,00"));
        foto(*d, QStringLiteral("11_detalhe_dolar_recalculado"));
        dialogos.Answer(mrNo);
        d->B_Sair->click();
        return int(mrOk);
    });
    lista.B_AlteraClick();
    EXPECT_EQ(formularios.Pending(), 0);
}

// The goods-return wizard's use: the list is created and never shown; a title is inserted and
// its record dialog shown; the new key is read back.
TEST_F(TituloPagarLista, ADevolucaoCriaUmTituloPelaListaSemMostrala)
{
    TF_Titulo_Pagar lista;
    telapagar::preparaDevolucao(lista);
    EXPECT_EQ(lista.v_origem, QStringLiteral("O"));
    lista.MainTable->Insert();
    const qint64 chave = lista.Q_TituloPagar->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).AsLargeInt();
    TQuery* q = lista.Q_TituloPagar;
    q->FieldByName(QStringLiteral("CODIGO_FORNECEDOR")).SetAsFloat(lista.v_ClienteDevolucao);
    q->FieldByName(QStringLiteral("RAZAO_SOCIAL_FORNECEDOR")).SetAsString(QStringLiteral("Transportadora Rio Pardo Ltda"));
    q->FieldByName(QStringLiteral("VALOR")).SetAsCurrency(Currency::FromCents(31840));
    q->FieldByName(QStringLiteral("NUMERO_TITULO")).SetAsString(QStringLiteral("DEV 0042"));
    q->FieldByName(QStringLiteral("ORIGEM")).SetAsString(QStringLiteral("M"));
    q->FieldByName(QStringLiteral("DATA_VENCIMENTO")).SetAsDate(QDate::currentDate().addDays(10));
    q->Post();
    q->ApplyUpdates();
    q->CommitUpdates();
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT VALOR || '|' || ORIGEM || '|' || NUMERO_TITULO FROM KORVU_FIN.TITULO_PAGAR"
                                       " WHERE SEQUENCIAL_TITULO_PAGAR = %1").arg(chave)),
              QStringLiteral("318.4|M|DEV 0042"));
    // Never shown, the list lets the wizard take back the incoming invoice's title.
    dialogos.Answer(mrYes);
    lista.F_Titulo_Pagar_Detalhe->ExcluiRegistro(lista.MainTable);
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = %1").arg(chave)),
              QStringLiteral("0"));
}

// A user without the right to see every title sees his own; one with no species granted none.
TEST_F(TituloPagarLista, UsuarioQueSoVeOsSeus)
{
    db.Exec(QStringLiteral("UPDATE KORVU_RH.FUNCIONARIO SET VISUALIZAR_TITULO_PAGAR = 0 WHERE USERNAME = 'KORVU'"));
    TF_Titulo_Pagar lista;
    lista.CheckBox3->setChecked(true);
    lista.CheckBox2->setChecked(true);
    lista.B_PesquisaClick();
    EXPECT_EQ(chavesDaLista(lista), chavesNoBanco(db, QStringLiteral("T.USUARIO_CRIACAO = 'KORVU'")));
    db.Exec(QStringLiteral("DELETE FROM KORVU_RH.FUNCIONARIO WHERE USERNAME = 'KORVU'"));
    lista.B_PesquisaClick();
    EXPECT_EQ(chavesDaLista(lista), chavesNoBanco(db, QStringLiteral("T.USUARIO_CRIACAO = 'KORVU'")));
    db.Exec(QStringLiteral("DELETE FROM KORVU_FIN.ESPECIE_TITULO_USUARIO WHERE USUARIO = 'KORVU'"));
    lista.B_PesquisaClick();
    EXPECT_TRUE(chavesDaLista(lista).isEmpty());
}

}  // namespace

namespace {

// The list with every title, the given ones selected and the first of them current.
void selecionaTitulos(TF_Titulo_Pagar& lista, const QList<qint64>& chaves)
{
    marca(lista.CheckBox2, true);
    marca(lista.CheckBox3, true);
    lista.B_PesquisaClick();
    // The current row first (moving it selects it alone), then the others as a ctrl-click adds them.
    ASSERT_TRUE(lista.Q_TituloPagar->Locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), chaves.constFirst()));
    TQuery* q = lista.Q_TituloPagar;
    const int campo = q->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).Index();
    for (qint64 c : chaves)
        for (int linha = 0; linha < q->RecordCount(); ++linha)
            if (q->RowValue(linha, campo).toLongLong() == c)
                lista.DBGrid1->selectionModel()->select(lista.DBGrid1->model()->index(linha, 0),
                                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

QString diaExtenso(int deslocamento) { return DataPorExtensoRecibo(QDate::currentDate().addDays(deslocamento)); }

// The receipt's pages as text, and a picture of the preview.
QString recibo(ScopedFormDriver& formularios, TF_Titulo_Pagar& lista, const QString& leiaute, const QString& foto_ = QString())
{
    QString texto;
    formularios.Expect(QStringLiteral("F_Preview"), [&](QDialog& preview) {
        auto& p = static_cast<TF_Preview&>(preview);
        if (!foto_.isEmpty()) {
            preview.resize(1000, 900);
            QApplication::processEvents();
            foto(preview, foto_);
        }
        const QString pdf = ReportTest::OutputPath(QStringLiteral("pagar_recibo_%1.pdf").arg(leiaute));
        p.Report()->ExportToPdf(pdf);
        texto = ReportTest::PdfText(pdf);
        return int(mrOk);
    });
    lista.B_ReciboClick();
    EXPECT_EQ(formularios.Pending(), 0) << leiaute.toStdString();
    return texto;
}

}  // namespace

TEST_F(TituloPagarLista, RecibosNosSeisLeiautes)
{
    TF_Titulo_Pagar lista;
    // Cabral & Filhos: NF 11870/1 settled by 200,00 and 400,00 two days ago, NF 12001/1 open;
    // Transportadora Rio Pardo: CTE 5521 settled by 780,00 five days ago.
    const QList<qint64> selecao = {5009, 5001, 5004};
    const auto leiaute = [this](const char* l) {
        db.Exec(QStringLiteral("UPDATE KORVU.CONFIG_KORVU SET IMPRIME_RECIBO_PAGAR = '%1'").arg(QLatin1String(l)));
    };
    const QString cidadeHoje = QStringLiteral("São Paulo, ") + diaExtenso(0);

    // Layout B: a receipt per creditor and state, two copies, the creditor's paid value in figures and words.
    leiaute("LAYOUT_B");
    selecionaTitulos(lista, selecao);
    QString t = recibo(formularios, lista, QStringLiteral("B"), QStringLiteral("06_recibo_leiaute_b"));
    EXPECT_EQ(ReportTest::Occurrences(t, QStringLiteral("Cabral & Filhos Materiais Ltda")), 4) << t.toStdString();
    EXPECT_EQ(ReportTest::Occurrences(t, QStringLiteral("Transportadora Rio Pardo Ltda")), 2);
    EXPECT_TRUE(t.contains(QStringLiteral("600,00")));
    EXPECT_TRUE(t.contains(QStringLiteral("(seiscentos reais)")));
    EXPECT_TRUE(t.contains(QStringLiteral("780,00")));
    EXPECT_TRUE(t.contains(QStringLiteral("(setecentos e oitenta reais)")));
    EXPECT_TRUE(t.contains(QStringLiteral("NF 12001/1, NF 11870/1")));
    EXPECT_TRUE(t.contains(cidadeHoje)) << cidadeHoje.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("1ª Via")) && t.contains(QStringLiteral("2ª Via")));
    EXPECT_TRUE(t.contains(QStringLiteral("07.143.015/0001-58")));
    // The company's CNPJ and phone as people read them.
    EXPECT_TRUE(t.contains(QStringLiteral("11.222.333/0001-81"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("(11) 3000-0000"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("11222333000181")) || t.contains(QStringLiteral("1130000000")));
    QStringList selecionados;
    for (const QVariant& c : suitedb::ChavesClausulaIn(db.Handle(), 0))
        selecionados << c.toString();
    selecionados.sort();
    EXPECT_EQ(selecionados.join(u','), QStringLiteral("5001,5004,5009"));

    // Layout E: with the due dates.
    leiaute("LAYOUT_E");
    t = recibo(formularios, lista, QStringLiteral("E"));
    EXPECT_TRUE(t.contains(QStringLiteral("Vencimento(s):")));
    EXPECT_TRUE(t.contains(QDate::currentDate().addDays(10).toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(", ") +
                           QDate::currentDate().addDays(-2).toString(QStringLiteral("dd/MM/yyyy"))));
    EXPECT_TRUE(t.contains(QStringLiteral("(setecentos e oitenta reais)")));
    EXPECT_TRUE(t.contains(QStringLiteral("Transportadora Rio Pardo Ltda")) && t.contains(cidadeHoje));

    // Layout F: the forms of payment, and the quittance by settlement state.
    leiaute("LAYOUT_F");
    t = recibo(formularios, lista, QStringLiteral("F"));
    EXPECT_TRUE(t.contains(QStringLiteral("Tipo: Pagamento por Transferência")));
    EXPECT_TRUE(t.contains(QStringLiteral("Documento: (TED) 452")));
    EXPECT_TRUE(t.contains(QStringLiteral("Valor : 400,00")));
    EXPECT_TRUE(t.contains(QStringLiteral("dando ampla, geral e irrevogável quitação")));
    EXPECT_TRUE(t.contains(QStringLiteral("Por ser verdade, firmo o presente recibo.")));
    EXPECT_TRUE(t.contains(QStringLiteral("São Paulo - SP, ") + diaExtenso(0)));
    EXPECT_TRUE(t.contains(QStringLiteral("Cabral & Filhos Materiais Ltda")) && t.contains(QStringLiteral("(seiscentos reais)")));

    // Layout C: the date of the current title's latest payment is proposed; only what was paid on it.
    leiaute("LAYOUT_C");
    dialogos.Clear();
    formularios.Expect(QStringLiteral("F_Titulo_Pagar_DataPagamento"), [&](QDialog& form) {
        auto& f = static_cast<TF_Titulo_Pagar_DataPagamento&>(form);
        EXPECT_EQ(f.data_pagamento->text(), QDate::currentDate().addDays(-2).toString(QStringLiteral("dd/MM/yyyy")));
        f.data_pagamento->setText(QString());
        f.B_OK->click();
        EXPECT_EQ(dialogos.Last().Text, QStringLiteral("Informe uma data válida !"));
        f.data_pagamento->setText(QDate::currentDate().addDays(-2).toString(QStringLiteral("dd/MM/yyyy")));
        f.B_OK->click();
        return form.result();
    });
    t = recibo(formularios, lista, QStringLiteral("C"), QStringLiteral("07_recibo_leiaute_c"));
    EXPECT_TRUE(t.contains(QStringLiteral("referente ao pagamento final do(s):")));
    EXPECT_TRUE(t.contains(QStringLiteral("400,00")));
    EXPECT_TRUE(t.contains(QStringLiteral("(quatrocentos reais)")));
    EXPECT_TRUE(t.contains(QStringLiteral("Pagamento por Transferência Nº 452 do Banco 237 - Banco Bradesco S.A.")));
    EXPECT_TRUE(t.contains(QStringLiteral("Saldo final.")));
    EXPECT_FALSE(t.contains(QStringLiteral("Transportadora Rio Pardo Ltda")));
    EXPECT_TRUE(t.contains(QStringLiteral("São Paulo, ") + diaExtenso(-2)));

    // Layout D: one copy per creditor with every payment line.
    leiaute("LAYOUT_D");
    formularios.Expect(QStringLiteral("F_Titulo_Pagar_DataPagamento"), [&](QDialog& form) {
        static_cast<TF_Titulo_Pagar_DataPagamento&>(form).B_OK->click();
        return form.result();
    });
    t = recibo(formularios, lista, QStringLiteral("D"));
    EXPECT_TRUE(t.contains(QStringLiteral("(quatrocentos reais)")) && t.contains(QStringLiteral("400,00")));
    EXPECT_TRUE(t.contains(QStringLiteral("Cabral & Filhos Materiais Ltda")));
    EXPECT_TRUE(t.contains(QStringLiteral("São Paulo, ") + diaExtenso(-2)));
    EXPECT_TRUE(t.contains(QStringLiteral("Pagamento por Transferência Nº 452 do Banco 237 - Banco Bradesco S.A.")));
    EXPECT_TRUE(t.contains(QStringLiteral("1ª Via")));
    EXPECT_FALSE(t.contains(QStringLiteral("2ª Via")));
    // A title without any payment is refused under these layouts.
    selecionaTitulos(lista, {5001});
    const int antes = int(dialogos.Shown().size());
    lista.B_ReciboClick();
    EXPECT_EQ(int(dialogos.Shown().size()), antes + 1);
    EXPECT_EQ(dialogos.Last().Text, QStringLiteral("Não existe Pagamento nesta data!"));

    // Layout A (any other value): one receipt per title, the title's value in words, its net value.
    leiaute("");
    selecionaTitulos(lista, selecao);
    t = recibo(formularios, lista, QStringLiteral("A"), QStringLiteral("08_recibo_leiaute_a"));
    EXPECT_EQ(ReportTest::Occurrences(t, QStringLiteral("RECIBO")), 3);
    EXPECT_TRUE(t.contains(QStringLiteral("(mil reais)")));
    EXPECT_TRUE(t.contains(QStringLiteral("(seiscentos reais)")));
    EXPECT_TRUE(t.contains(QStringLiteral("Recebemos de KORVU DEMONSTRAÇÃO INDÚSTRIA E COMÉRCIO LTDA")));
    EXPECT_TRUE(t.contains(QStringLiteral("SÃO PAULO, ") + diaExtenso(10)));
    EXPECT_TRUE(t.contains(QStringLiteral("Transportadora Rio Pardo Ltda")) && t.contains(QStringLiteral("780,00")));

    // A selection without the current row is refused.
    lista.DBGrid1->clearSelection();
    lista.B_ReciboClick();
    EXPECT_EQ(dialogos.Last().Text, QStringLiteral("ATENÇÃO: É necessário selecionar o(s) Título(s) !"));
}
