// The modality form's controls as other units and the clerk meet them: every named control with its
// class, the named control it sits in and its caption (a group's and a selector's items too), in
// the order of the form's tree, and the order in which Tab moves through them; and the bank tabs and
// their sheets in page order with the captions the system gives them.
#include "support/ModalidadeTeste.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextStream>

#include <gtest/gtest.h>

namespace controlesmodalidadeteste {

// Qt's own parts of a control (a tab widget's stack, a scroll area's viewport) are not the form's.
bool nomeado(const QWidget* w) { return !w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")); }

QString dentroDe(const QWidget* w)
{
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (nomeado(p))
            return p->objectName();
    return QStringLiteral("-");
}

QTabWidget* paginasDe(const QWidget* w)
{
    const QWidget* pilha = w->parentWidget();
    return qobject_cast<const QStackedWidget*>(pilha) ? qobject_cast<QTabWidget*>(pilha->parentWidget()) : nullptr;
}

QString legendaDe(const QWidget* w)
{
    QStringList partes;
    if (QTabWidget* abas = paginasDe(w))
        partes << abas->tabText(abas->indexOf(const_cast<QWidget*>(w)));
    if (auto* l = qobject_cast<const QLabel*>(w))
        partes << l->text();
    if (auto* b = qobject_cast<const QAbstractButton*>(w))
        partes << b->text();
    if (auto* g = qobject_cast<const QGroupBox*>(w)) {
        partes << g->title();
        for (const QRadioButton* b : g->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
            partes << b->text();
    }
    if (auto* c = qobject_cast<const QComboBox*>(w))
        for (int i = 0; i < c->count(); ++i)
            partes << c->itemText(i);
    if (!w->toolTip().isEmpty())
        partes << QStringLiteral("dica: ") + w->toolTip();
    return partes.join(QStringLiteral(" | ")).replace(u'\n', QStringLiteral("\\n")).replace(u'\t', QStringLiteral("\\t"));
}

// The table as the data file writes it: "[controles]" (class, name, in which, caption), then
// "[ordem]" (the named controls Tab stops at, in its order).
QStringList tabelaDoFormulario(QWidget& form)
{
    QStringList t{QStringLiteral("[controles]")};
    for (const QWidget* w : form.findChildren<QWidget*>())
        if (nomeado(w))
            t << QStringLiteral("%1 %2 %3 %4").arg(QLatin1String(w->metaObject()->className()), w->objectName(), dentroDe(w), legendaDe(w)).trimmed();
    t << QStringLiteral("[ordem]");
    for (QWidget* w = form.nextInFocusChain(); w && w != &form; w = w->nextInFocusChain())
        if (nomeado(w) && (w->focusPolicy() & Qt::TabFocus))
            t << w->objectName();
    return t;
}

// The whole tree, unnamed controls and Qt's parts included, and the whole focus chain: written
// into the build folder at every run, so that a change of the form's code can be compared with the
// tree before it line by line.
QStringList arvoreCompleta(QWidget& form)
{
    QStringList t;
    const QList<QWidget*> todos = form.findChildren<QWidget*>();
    for (int i = 0; i < todos.size(); ++i) {
        const QWidget* w = todos[i];
        int nivel = 0;
        for (const QWidget* p = w->parentWidget(); p && p != &form; p = p->parentWidget())
            ++nivel;
        t << QStringLiteral("%1 %2%3 %4 [%5] %6")
                 .arg(i)
                 .arg(QString(nivel, u' '), QLatin1String(w->metaObject()->className()), w->objectName())
                 .arg(int(w->focusPolicy()))
                 .arg(legendaDe(w));
    }
    for (const QObject* o : form.findChildren<QObject*>(Qt::FindDirectChildrenOnly))
        if (!o->isWidgetType())
            t << QStringLiteral("objeto %1 %2").arg(QLatin1String(o->metaObject()->className()), o->objectName());
    t << QStringLiteral("[foco]");
    for (QWidget* w = form.nextInFocusChain(); w && w != &form; w = w->nextInFocusChain())
        t << QString::number(todos.indexOf(w));
    return t;
}

QStringList tabelaDoArquivo(const QString& caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList t;
    QTextStream in(&f);
    while (!in.atEnd()) {
        const QString linha = in.readLine();
        if (!linha.startsWith(u'#') && !linha.trimmed().isEmpty())
            t << linha;
    }
    return t;
}

class ControlesModalidadeForm : public TTesteTelaModalidade {};

TEST_F(ControlesModalidadeForm, CadaControleComONomeALegendaEAOrdemDeTab)
{
    const QString arquivo = QStringLiteral(KORVU_TEST_DATA_DIR "/controles_modalidade.txt");
    const QStringList esperada = tabelaDoArquivo(arquivo);
    const QStringList atual = tabelaDoFormulario(*form);
    QDir().mkpath(QStringLiteral(KORVU_BINARY_DIR "/testes"));
    QFile completa(QStringLiteral(KORVU_BINARY_DIR "/testes/arvore_modalidade.txt"));
    if (completa.open(QIODevice::WriteOnly | QIODevice::Text))
        completa.write((arvoreCompleta(*form).join(u'\n') + u'\n').toUtf8());
    if (atual != esperada) {
        // The table the form gives, to be compared with the data file line by line.
        const QString escrita = QStringLiteral(KORVU_BINARY_DIR "/testes/controles_modalidade.txt");
        QFile f(escrita);
        if (f.open(QIODevice::WriteOnly | QIODevice::Text))
            f.write((atual.join(u'\n') + u'\n').toUtf8());
        int i = 0;
        while (i < atual.size() && i < esperada.size() && atual[i] == esperada[i])
            ++i;
        ADD_FAILURE() << "linha " << i + 1 << ": " << (i < esperada.size() ? esperada[i] : QString()).toStdString() << "\n em vez disso: "
                      << (i < atual.size() ? atual[i] : QString()).toStdString() << "\n (a tabela do formulário: " << escrita.toStdString() << ")";
    }
}

// The bank tabs in page order and the sheets of the page controls whose order the system gives,
// with their captions (an empty caption: not given there).
TEST_F(ControlesModalidadeForm, AbasDosBancosEFolhasEmOrdem)
{
    const struct {
        const char* paginas;
        QList<std::pair<const char*, const char*>> folhas;
    } casos[] = {
        {"PageControl1",
         {{"TabBradesco", "Bradesco"}, {"TabHSBC", "HSBC"}, {"TabBrasil", "Banco do Brasil"}, {"TabReal", "Banco Real"}, {"TabUnibanco", "Unibanco"},
          {"TabCitibank", "CitiBank"}, {"TabItau", "Itaú"}, {"TabSantander", "Santander"}, {"TabBradescoCNAB240", "Bradesco"}, {"TbSSicoob", "SICOOB"},
          {"tabSofisa", "Sofisa"}, {"tabBanrisul", "Banrisul"}, {"tabSafra", "Safra"}, {"TabSicredi", "Sicredi"}}},
        {"PageControl2",
         {{"TabSheet_cc", "Crédito em Conta Corrente"}, {"TabSheet_doc", "DOC - Documento de Ordem de Crédito"}, {"TabSheet_terceiro", "Título de Terceiro"},
          {"TabSheet_ChequeOp", "Cheque OP"}, {"TabDDA", "Rastreamento de Títulos (DDA)"}}},
        {"PageControl3", {{"TabSheet1", ""}, {"TabSheet2", "Liquidação de Títulos em Carteira de Cobrança no HSBC"}}},
        {"pgFormaLancBB",
         {{"TabCreditoCCBB", "Crédito em Conta Corrente"}, {"TabDupBancariaBB", "Liquidação de Títulos em Carteira de Cobrança"}, {"TabTributoBB", "Tributo"}}},
        {"pgFormaLancReal", {{"TabCreditoCCReal", ""}, {"TabDupBancariaReal", ""}, {"TabTributoReal", "Tributo "}, {"TabIpvaReal", "Ipva"}}},
        {"pgFormaLancUnb", {{"TabCreditoCCUnb", ""}, {"TabDupBancariaUnb", "Liquidação de Títulos em Carteira de Cobrança"}, {"TabTributoUnb", ""}}},
        {"pgFormaLancCtb", {{"TabCreditoCCCtb", ""}, {"TabDupBancariaCtb", "Liquidação de Títulos em Carteira de Cobrança"}}},
        {"pgFormaLancItau",
         {{"TabCreditoCCItau", ""}, {"TabDupBancariaItau", "Liquidação de Títulos em Carteira de Cobrança"}, {"TabTributoItau", ""}, {"TabIpvaItau", ""},
          {"tbPIX", "Pix"}}},
        {"pgFormaLancSantander",
         {{"TabCreditoCCSantander", ""}, {"TabDupBancariaSantander", ""}, {"TabTributoSantander", ""}, {"TabIpvaSantander", ""},
          {"TabContasTributosComCodigoBarrasSantander", "Contas e Tributos com Código de Barras"}}},
        {"pgFormaLancBradesco",
         {{"TabCreditoCCBradesco", ""}, {"TabDupBancariaBradesco", "Liquidação de Títulos em Carteira de Cobrança"}, {"TabTributoBradesco", ""},
          {"TabIpvaBradeco", ""}, {"TabContasTributosComCodigoBarras", ""}, {"TabPix", "Pix"}}},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.paginas);
        auto* paginas = form->findChild<QTabWidget*>(QLatin1String(k.paginas));
        ASSERT_TRUE(paginas);
        ASSERT_EQ(paginas->count(), k.folhas.size());
        for (int i = 0; i < paginas->count(); ++i) {
            EXPECT_EQ(paginas->widget(i)->objectName(), QLatin1String(k.folhas[i].first));
            if (*k.folhas[i].second) {
                EXPECT_EQ(paginas->tabText(i), QString::fromUtf8(k.folhas[i].second));
            }
        }
    }
}

}  // namespace controlesmodalidadeteste
