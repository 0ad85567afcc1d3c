// A '%', a '_' or a '\' typed into a text search is the character itself, in every list that
// searches a text: a row per list (a list added later gets the same rows), each searched for
// the same texts on the run's engine. What each search must show is worked out here from the
// list's own rows with no search, by the names that hold the typed text.
#include "framework/C_FiltroGlobal.h"
#include "framework/C_PesquisaGlobal.h"
#include "framework/C_PesquisaGlobal2.h"
#include "framework/C_PesquisaGlobal5.h"
#include "framework/FormDriver.h"
#include "payables/register/TituloPagarHost.h"
#include "payables/register/U_Titulo_Pagar.h"
#include "platform/data/TQuery.h"
#include "platform/ui/ScriptedDialogService.h"
#include "receivables/register/U_Instrucao_Titulo.h"
#include "receivables/register/U_Titulo_Receber_Novo.h"
#include "shared/PadraoLike.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QMap>
#include <QRadioButton>
#include <QToolButton>

#include <functional>
#include <gtest/gtest.h>

namespace {

// The texts every list is searched for ("" first: the list with no search).
const QStringList kTextos = {QString(), QStringLiteral("%"), QStringLiteral("_"), QStringLiteral("\\"),
                             QStringLiteral("0%"), QStringLiteral("_C"), QStringLiteral("100%")};

// The names a list shows for each text of kTextos.
using TResultados = QMap<QString, QStringList>;

// Rewinds the query and reads it to the end, so the cursor position a search leaves does not
// matter. The query is at Eof afterwards. Repeated names are kept, and a query without rows gives
// an empty list.
QStringList valores(TQuery& q, const QString& campo)
{
    QStringList r;
    for (q.First(); !q.Eof(); q.Next())
        r << q.FieldByName(campo).AsString();
    // Each list returns its rows in its own order, so the names are sorted before they are
    // compared. The test filters the sorted full list, which keeps that order, and can then
    // compare the two lists directly.
    r.sort();
    return r;
}

// The lists and how a clerk searches each one with "Contendo" (or its like).
struct TLista {
    // Shown by the test's trace, so a failure tells which list it came from.
    const char* nome;
    // Opens the list, runs one search per text of kTextos and returns the names under that text as
    // key. The empty text must be among the keys too, since the test derives its expectations from
    // that entry.
    std::function<TResultados(TestDatabase&, ScopedFormDriver&, ScriptedDialogService&)> busca;
};

// The suppliers, their columns named as the dialogs name them in the text they wrap it in.
const QString kFornecedores =
    QStringLiteral("SELECT CODIGO_FORNECEDOR \"CODIGO_FORNECEDOR\", RAZAO_SOCIAL \"RAZAO_SOCIAL\" FROM KORVU_MAT.FORNECEDOR");

// The search dialogs by column (2 and 5): the suppliers' name column, "Contendo", each text.
TResultados buscaPorColuna(TPesquisaColunas& dlg, ScopedFormDriver& formularios, const std::function<void()>& abre)
{
    // Filled by the handler through a reference, so the dialog has to open and close inside
    // abre(), before this function returns.
    TResultados r;
    formularios.Expect(dlg.objectName(), [&](QDialog& form) {
        for (const QString& t : kTextos) {
            // Column and operator are chosen again on each pass, so no search depends on what the
            // one before left in the boxes.
            dlg.ComboBox1->setCurrentText(QStringLiteral("RAZAO_SOCIAL"));
            dlg.ComboBox2->setCurrentText(QStringLiteral("Contendo"));
            dlg.Word_Search->setText(t);
            dlg.BuscaClick();
            r[t] = valores(*dlg.Query, QStringLiteral("RAZAO_SOCIAL"));
        }
        // No row is picked here; the handler hands back the result the dialog already has.
        return form.result();
    });
    // Runs after Expect, because the handler has to be registered under the dialog's object name
    // by the time the dialog shows.
    abre();
    return r;
}

// Each row builds or opens its own form, so no filter setting passes from one list to the next.
// The database, the form driver and the scripted dialogs are shared by all rows of a run.
const TLista kListas[] = {
    {"títulos a pagar",
     [](TestDatabase&, ScopedFormDriver& formularios, ScriptedDialogService&) {
         TResultados r;
         formularios.Expect(QStringLiteral("F_Titulo_Pagar"), [&](QDialog& form) {
             // The form is created behind AbreTituloPagarHost and arrives as a plain QDialog. The
             // cast is unchecked and relies on the object name expected above belonging to this
             // class.
             auto& lista = static_cast<TF_Titulo_Pagar&>(form);
             // Ticked once before the loop, so the search without text and the searches with text
             // run under the same settings and their rows can be compared.
             lista.CheckBox2->setChecked(true);
             lista.CheckBox3->setChecked(true);
             for (const QString& t : kTextos) {
                 // Chosen by position, so a column inserted before it in the box would make this
                 // row search another field.
                 lista.ComboBox1->setCurrentIndex(4);  // Favorecido
                 // findText gives -1 for an entry the box does not have, and setCurrentIndex(-1)
                 // leaves nothing selected.
                 lista.ComboBox2->setCurrentIndex(lista.ComboBox2->findText(QStringLiteral("Contendo")));
                 lista.Word_Search->setText(t);
                 lista.B_Pesquisa->click();
                 r[t] = valores(*lista.Q_TituloPagar, QStringLiteral("FAVORECIDO"));
             }
             return int(mrOk);
         });
         AbreTituloPagarHost(true);
         return r;
     }},
    {"títulos a receber",
     [](TestDatabase&, ScopedFormDriver&, ScriptedDialogService&) {
         TResultados r;
         // This form is not run modally: it is activated and its methods are called directly, so
         // the row needs no handler in the form driver.
         TF_Titulo_Receber_Novo lista;
         Activate(lista);
         lista.CheckBox1->setChecked(true);
         lista.CheckBox2->setChecked(true);
         lista.CheckBox3->setChecked(true);
         for (const QString& t : kTextos) {
             lista.ComboBox1->setCurrentIndex(4);  // Favorecido
             // Called before the operator is looked up, so findText reads ComboBox2 as this method
             // leaves it.
             lista.ComboBox1Change();
             lista.ComboBox2->setCurrentIndex(lista.ComboBox2->findText(QStringLiteral("Contendo")));
             lista.Word_Search->setText(t);
             lista.B_PesquisaClick();
             r[t] = valores(*lista.Q_Titulo_Receber, QStringLiteral("RAZAO_SOCIAL_CLIENTE"));
         }
         return r;
     }},
    {"títulos das instruções",
     [](TestDatabase&, ScopedFormDriver& formularios, ScriptedDialogService&) {
         TResultados r;
         // Declared outside the handler, which works on this object and ignores the QDialog it is
         // passed. It must therefore outlive ShowModalForm.
         TF_Instrucao_Titulo form;
         formularios.Expect(QStringLiteral("F_Instrucao_Titulo"), [&](QDialog&) {
             for (const QString& t : kTextos) {
                 form.ComboBox1->setCurrentIndex(form.ComboBox1->findText(QStringLiteral("Favorecido")));
                 form.ComboBox2->setCurrentIndex(form.ComboBox2->findText(QStringLiteral("Contendo")));
                 form.Word_Search->setText(t);
                 form.B_PesquisaClick();
                 r[t] = valores(*form.Q_Titulo, QStringLiteral("Favorecido"));
             }
             // Leaves by the form's own button first, so the result returned is the one read after
             // that click.
             form.B_Sair->click();
             return form.result();
         });
         form.ShowModalForm();
         return r;
     }},
    {"pesquisa por coluna (2)",
     [](TestDatabase&, ScopedFormDriver& formularios, ScriptedDialogService&) {
         TF_PesquisaGlobal2 dlg;
         return buscaPorColuna(dlg, formularios, [&] { dlg.Open(kFornecedores, 1, 2, 1, pgWordSearch); });
     }},
    {"pesquisa por coluna (5)",
     [](TestDatabase&, ScopedFormDriver& formularios, ScriptedDialogService&) {
         TF_PesquisaGlobal5 dlg;
         return buscaPorColuna(dlg, formularios, [&] {
             // The supplier code comes twice, first under the name ROWID, which puts code and name
             // in second and third place. The call passes 2 and 3 where the other dialog, without
             // that column, passes 1 and 2.
             dlg.Open(QStringLiteral("SELECT CODIGO_FORNECEDOR \"ROWID\", CODIGO_FORNECEDOR \"CODIGO_FORNECEDOR\", RAZAO_SOCIAL \"RAZAO_SOCIAL\""
                                     " FROM KORVU_MAT.FORNECEDOR"),
                      2, 3, 1, pgWordSearch, QStringLiteral(" RAZAO_SOCIAL "));
         });
     }},
    {"pesquisa por palavra",
     [](TestDatabase&, ScopedFormDriver& formularios, ScriptedDialogService&) {
         TResultados r;
         TF_PesquisaGlobal dlg;
         // The statement compares the name in upper case and has no ESCAPE clause of its own. The
         // parameter is named WordSearch.
         dlg.Query->SetSQLText(QStringLiteral("SELECT CODIGO_FORNECEDOR, RAZAO_SOCIAL FROM KORVU_MAT.FORNECEDOR WHERE UPPER(RAZAO_SOCIAL) LIKE :WordSearch"));
         dlg.WordSearch = true;
         formularios.Expect(QStringLiteral("F_PesquisaGlobal"), [&](QDialog& form) {
             // Set once, since the loop changes only the text.
             dlg.RB_Conteudo->setChecked(true);
             for (const QString& t : kTextos) {
                 dlg.Word_Search->setText(t);
                 dlg.B_PesquisaClick();
                 r[t] = valores(*dlg.Query, QStringLiteral("RAZAO_SOCIAL"));
             }
             return form.result();
         });
         QVariant codigo;
         dlg.Open(codigo);
         return r;
     }},
    {"filtro (Contendo)",
     [](TestDatabase&, ScopedFormDriver&, ScriptedDialogService& dialogos) {
         TResultados r;
         // Handed to the filter by pointer, so it is declared before the filter and outlives it.
         TQuery lista;
         lista.SetSQLText(kFornecedores);
         lista.Open();
         TF_FiltroGlobal f;
         f.SQL_MAINTABLE = kFornecedores;
         f.Filtro(&lista, true);
         for (const QString& t : kTextos) {
             // value(0) gives a null item when the column is not in the list, where indexing would
             // read out of range.
             f.ListFieldWhere->setCurrentItem(f.ListFieldWhere->findItems(QStringLiteral("RAZAO_SOCIAL"), Qt::MatchExactly).value(0));
             QString criterio;
             // With no text, no answer is scripted and the criterion stays empty, so the query
             // below returns the whole list.
             if (!t.isEmpty()) {
                 // The answer has to be queued before ExpressaoLike runs, as that call is what
                 // asks for the text.
                 dialogos.AnswerInput(t);
                 criterio = f.ExpressaoLike(2);
                 TF_FiltroGlobal::VerificaCriterio(criterio, {QStringLiteral("CODIGO_FORNECEDOR"), QStringLiteral("RAZAO_SOCIAL")});
             }
             // What the filter runs: the list's text with the criterion as its condition.
             TQuery q;
             // No blank follows WHERE, so the criterion has to begin with its own separator.
             q.SetSQLText(f.ResultCommand + (criterio.isEmpty() ? QString() : QStringLiteral(" WHERE") + criterio));
             q.Open();
             r[t] = valores(q, QStringLiteral("RAZAO_SOCIAL"));
         }
         return r;
     }},
};

// Gives the test a database with names that hold the searched characters, plus the scripted
// dialogs and form driver the rows use. With "_" read as a wildcard, "_C" would also find
// "Barra\Norte Comércio Ltda", where a blank stands before the C; read as typed, it is in
// "Rede_Centro" but not there.
class BuscaContendo : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Names with the three characters, on suppliers and customers of the demo's titles
        // (company 1, open): the first three of each by key.
        const QStringList nomes = {QStringLiteral("Gráfica 100% Digital Ltda"), QStringLiteral("Rede_Centro Distribuidora Ltda"),
                                   QStringLiteral("Barra\\Norte Comércio Ltda")};
        // DISTINCT matters: a supplier with several titles would otherwise take several of the
        // three places, and a later name would overwrite an earlier one.
        const QStringList fornecedores = db.Linhas(QStringLiteral(
            "SELECT DISTINCT CODIGO_FORNECEDOR FROM KORVU_FIN.TITULO_PAGAR WHERE CODIGO_EMPRESA = 1 AND DATA_BAIXA IS NULL"
            " ORDER BY CODIGO_FORNECEDOR"));
        // Titles without a customer are left out, because their null code could not identify a row
        // for the UPDATE.
        const QStringList clientes = db.Linhas(QStringLiteral(
            "SELECT DISTINCT CODIGO_CLIENTE FROM KORVU_FIN.TITULO_RECEBER WHERE CODIGO_EMPRESA = 1 AND DATA_BAIXA IS NULL"
            " AND CODIGO_CLIENTE IS NOT NULL ORDER BY CODIGO_CLIENTE"));
        // The loop below indexes up to 2. A failed ASSERT leaves SetUp at once, and the test body
        // is then not run.
        ASSERT_GE(fornecedores.size(), 3);
        ASSERT_GE(clientes.size(), 3);
        for (int i = 0; i < 3; ++i) {
            // The name goes into a quoted SQL literal, so an apostrophe would have to be doubled.
            // None of the three names has one today.
            const QString nome = QString(nomes[i]).replace(u'\'', QStringLiteral("''"));
            // Both values go in through a single arg() call, so a marker such as %2 inside a name
            // would not be replaced in its turn.
            db.Exec(QStringLiteral("UPDATE KORVU_MAT.FORNECEDOR SET RAZAO_SOCIAL = '%1' WHERE CODIGO_FORNECEDOR = %2").arg(nome, fornecedores[i]));
            db.Exec(QStringLiteral("UPDATE KORVU_FIN.CLIENTE SET RAZAO_SOCIAL = '%1' WHERE CODIGO_CLIENTE = %2").arg(nome, clientes[i]));
        }
    }

    TestDatabase db;
    ScriptedDialogService dialogos;
    // Built from dialogos, so it must stay declared after it: members are constructed in this
    // order and destroyed in reverse.
    ScopedDialogService escopo{dialogos};
    ScopedFormDriver formularios;
};

}  // namespace

TEST(PadraoLike, OTextoDigitadoEntreOsCuringasDoOperador)
{
    // In the expected values "\\" is one backslash. "100%" under "Contendo" becomes a wildcard,
    // 100, an escaped percent sign and a closing wildcard. A typed backslash is itself doubled,
    // and an empty text leaves just the two wildcards.
    const struct {
        const char* operador;
        const char* texto;
        const char* valor;
    } casos[] = {
        {"Contendo", "ab", "%ab%"},
        {"Iniciado", "ab", "ab%"},
        {"Finalizado", "ab", "%ab"},
        {"Contendo", "100%", "%100\\%%"},
        {"Iniciado", "A_B", "A\\_B%"},
        {"Finalizado", "C:\\X", "%C:\\\\X"},
        {"Contendo", "", "%%"},
        // Other operators compare the text as it is.
        {"=", "50%", "50%"},
        {"<", "A_B", "A_B"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.operador) + " " + c.texto);
        EXPECT_EQ(PadraoLike::Valor(QString::fromUtf8(c.operador), QString::fromUtf8(c.texto)), QString::fromUtf8(c.valor));
    }
    // The worded operator becomes LIKE, while a symbol passes through unchanged.
    EXPECT_EQ(PadraoLike::OperadorSql(QStringLiteral("Contendo")), QStringLiteral("LIKE"));
    EXPECT_EQ(PadraoLike::OperadorSql(QStringLiteral(">=")), QStringLiteral(">="));
    // The ESCAPE clause goes with LIKE only; "<>" gets just the parameter.
    EXPECT_EQ(PadraoLike::Comparacao(QStringLiteral("LIKE"), QStringLiteral("P")), QStringLiteral("LIKE :P ESCAPE '\\'"));
    EXPECT_EQ(PadraoLike::Comparacao(QStringLiteral("<>"), QStringLiteral("P")), QStringLiteral("<> :P"));
}

TEST(PadraoLike, AClausulaEscapeUmaVezSoDepoisDoLike)
{
    // The clause goes right after the parameter, ahead of a trailing comment or ORDER BY, and
    // after each occurrence when there are two. Parameter and LIKE match in either case, and the
    // line keeps its own spelling. An empty parameter name changes nothing.
    const struct {
        const char* linha;
        const char* parametro;
        const char* esperada;
    } casos[] = {
        {"AND F.RAZAO_SOCIAL LIKE :FAVORECIDO /*CRITERIO-04(F)*/", "FAVORECIDO",
         "AND F.RAZAO_SOCIAL LIKE :FAVORECIDO ESCAPE '\\' /*CRITERIO-04(F)*/"},
        // Applied again: as it was.
        {"AND F.RAZAO_SOCIAL LIKE :FAVORECIDO ESCAPE '\\'", "FAVORECIDO", "AND F.RAZAO_SOCIAL LIKE :FAVORECIDO ESCAPE '\\'"},
        // Another comparison, another parameter of a longer name, another parameter: untouched.
        {"AND T.VALOR <= :VALOR", "VALOR", "AND T.VALOR <= :VALOR"},
        {"AND X LIKE :FAVORECIDO2", "FAVORECIDO", "AND X LIKE :FAVORECIDO2"},
        {"AND X LIKE :OUTRO", "FAVORECIDO", "AND X LIKE :OUTRO"},
        {"WHERE UPPER(nome) like :wordsearch ORDER BY nome", "WordSearch", "WHERE UPPER(nome) like :wordsearch ESCAPE '\\' ORDER BY nome"},
        {"A LIKE :P OR B LIKE :P", "P", "A LIKE :P ESCAPE '\\' OR B LIKE :P ESCAPE '\\'"},
        {"A LIKE :P", "", "A LIKE :P"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.linha);
        EXPECT_EQ(PadraoLike::ComEscape(QString::fromUtf8(c.linha), QString::fromLatin1(c.parametro)), QString::fromUtf8(c.esperada));
    }
}

TEST_F(BuscaContendo, CadaListaTomaOsCaracteresComoSao)
{
    for (const TLista& l : kListas) {
        SCOPED_TRACE(l.nome);
        TResultados r;
        // An exception counts as a failure of this list alone, and the loop goes on to the next
        // one.
        try {
            r = l.busca(db, formularios, dialogos);
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
            continue;
        }
        // Fatal, unlike the checks below: with a text not searched, r.value(t) would give an empty
        // list that looks like an answer.
        ASSERT_EQ(r.size(), kTextos.size());
        // The rows of the search without text, from which each expectation is worked out. An empty
        // and a null QString are equal as map keys, so QString() finds the entry.
        const QStringList todos = r.value(QString());
        for (const QString& t : kTextos) {
            if (t.isEmpty())
                continue;
            SCOPED_TRACE(t.toStdString());
            QStringList esperados;
            for (const QString& nome : todos)
                if (nome.contains(t, Qt::CaseInsensitive))
                    esperados << nome;
            EXPECT_EQ(r.value(t), esperados);
            // The fixture's names hold each text, and each text leaves rows out: an empty answer
            // or every row would agree with the fault.
            EXPECT_FALSE(esperados.isEmpty());
            EXPECT_LT(esperados.size(), todos.size());
        }
        // A handler still pending means a form that was expected never opened.
        EXPECT_EQ(formularios.Pending(), 0);
    }
}
