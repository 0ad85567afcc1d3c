#pragma once

// The pieces the modality form's tabs and sheets are built of: the data-aware controls by the row
// column each shows (the property "campoModalidade", or "campoGrade" for the barcode-field grid,
// which the form's Liga binds), the rows of a label and its controls, and a sheet made of its
// family's part and the groups, boxes and lists after it.

#include "framework/ControlesDados.h"
#include "framework/DBEdit.h"
#include "framework/DBGrid.h"
#include "payables/modalities/ControlesModalidade.h"
#include "payables/modalities/ListasModalidade.h"

#include <QBoxLayout>
#include <QFrame>
#include <QGridLayout>
#include <QList>
#include <QString>
#include <QTabWidget>
#include <QToolButton>
#include <QWidget>

#include <functional>
#include <initializer_list>
#include <vector>

class TF_Titulo_Pagar_Detalhe_Modalidade;

// The tag of the form's statements.
inline const QString kTagModalidade = QStringLiteral("/*PRG #6018 */");

// The name a built control gets and, for a control of a family of the form, the family's member
// that keeps it (KORVU_MEMBRO names the member once for both).
struct TNomeControle {
    TNomeControle() = default;
    TNomeControle(const char* nome) : Nome(nome) {}
    template <class F, class T>
    TNomeControle(F& familia, T* F::*membro, const char* nome)
        : Nome(nome), Guarda([&familia, membro](QWidget* w) { familia.*membro = dynamic_cast<T*>(w); })
    {
    }
    // A name given (an optional control of a sheet is left out without one).
    explicit operator bool() const { return Nome != nullptr; }
    // Names the control and keeps it in its member.
    template <class W>
    W* Aplica(W* w) const
    {
        Nomeia(w);
        if (Guarda)
            Guarda(w);
        return w;
    }
    const char* Nome = nullptr;

private:
    void Nomeia(QWidget* w) const;
    std::function<void(QWidget*)> Guarda;
};
#define KORVU_MEMBRO(Familia, membro) TNomeControle(*this, &Familia::membro, #membro)

TDBEdit* cmEdit(QWidget* pai, const TNomeControle& nome, const char* campo, int largura = 0, int maximo = 0);
// An edit no other unit reaches: it has no name.
QWidget* cmEditSemNome(QWidget* pai, const char* campo, int largura = 0, int maximo = 0);
// The balance-check time of the Pag-For sheets: hours and minutes.
TDBHora* cmHora(QWidget* pai, const TNomeControle& nome, const char* campo);
TDBValor* cmValor(QWidget* pai, const TNomeControle& nome, const char* campo);
TDBText* cmTexto(QWidget* pai, const TNomeControle& nome, const char* campo);
QLabel* cmRotulo(QWidget* pai, const TNomeControle& nome, const QString& texto = QString());
// A plain label, named when the name is given.
QLabel* cmRotuloCampo(QWidget* pai, const TNomeControle& nome, const QString& texto);
// The name of a boleto's bank, read from its code in the row.
TDBNomeBanco* cmNomeBanco(QWidget* pai, const TNomeControle& nome);
QToolButton* cmBusca(QWidget* pai, const TNomeControle& nome, const QString& dica = QStringLiteral("Pesquisa (F3)"));
QToolButton* cmBotao(QWidget* pai, const TNomeControle& nome, const QString& texto, const QString& dica);
// A group of the codes of a list, in columns filled down each column; bound to the list's column
// unless a column is given.
TDBRadioGroup* cmGrupo(QWidget* pai, const TNomeControle& nome, const QString& titulo, TListaCodigo lista, int colunas = 1,
                       const char* campo = nullptr);
// The fixed list of the forms of payment of a tab, bound to the code.
TDBComboBox* cmSeletor(QWidget* pai, const TNomeControle& nome, TAbaModalidade aba);
// The selector's entries again: the tab's list without the codes `fora`, the row's code shown.
void PreencheSeletor(TDBComboBox* seletor, TAbaModalidade aba, const QStringList& fora);
TDBLookupCombo* cmLista(QWidget* pai, const TNomeControle& nome, const char* campo, int largura = 380);
// The "Pagamento de FGTS" box; the older sheets store only the ticked value, the newer ones "0"
// when not ticked.
TDBCheckBox* cmMarca(QWidget* pai, const TNomeControle& nome, const QString& texto, bool zeroDesmarcado);
TDBMemo* cmMemo(QWidget* pai, const TNomeControle& nome, const char* campo, int altura = 44);
// The free entry box of a scanned barcode or typeable line.
QLineEdit* cmEntrada(QWidget* pai, const TNomeControle& nome);
// The " Tipo Lay-Out " choice: "Código de Barra" or "Linha Digitável".
TGrupoEscolha* cmLeiaute(QWidget* pai, const TNomeControle& nome);
QFrame* cmPainel(QWidget* pai, const TNomeControle& nome);
// A boleto's field grid: its header and the nine lines of a typeable line's layout, none of them
// under the header or cut at the bottom.
TDBGrid* cmGradeBoleto(QWidget* pai, const TNomeControle& nome);
// The edit of the value of the grid's current line.
TDBEdit* cmValorGrade(QWidget* pai, const TNomeControle& nome);
QWidget* cmFolha(QTabWidget* paginas, const TNomeControle& nome, const QString& titulo);

// Rows of a label and its controls.
class TGradeModalidade {
public:
    explicit TGradeModalidade(QWidget* painel);
    QWidget* Painel() const;
    // A labelled row; the controls side by side.
    void Campo(const QString& rotulo, std::initializer_list<QWidget*> controles);
    // A control across both columns.
    void Inteiro(QWidget* controle);
    // Several controls across both columns.
    void Lado(const QList<QWidget*>& controles);
    void Fim();

private:
    QGridLayout* g_;
    int linha_ = 0;
};

// A control built before its panel, moved into it (the panel without margins).
QFrame* cmEmPainel(QWidget* pai, const TNomeControle& nome, QWidget* controle);
// A labelled panel: a frame holding a row (the label given, or a plain one).
QFrame* cmPainelCampo(QWidget* pai, const TNomeControle& nome, const QString& rotulo, std::initializer_list<QWidget*> controles,
                      QLabel* rotuloControle = nullptr);

// What a sheet holds after its part: a group of codes, the FGTS box, a list, or a piece of one
// sheet alone.
struct TControleFolha {
    enum TTipo { Grupo, MarcaFgts, ListaFinalidade, Especial } Tipo;
    TNomeControle Nome = {};
    const char* Titulo = nullptr;
    TListaCodigo Codigos = TListaCodigo::TipoPessoa;
    int Colunas = 1;
    bool AoLado = false;        // on the row of the control before it
    TNomeControle Painel = {};  // Grupo: inside a panel of this name (a name given)
    bool PainelSemMargem = false;
    std::function<void(TGradeModalidade& g)> Monta = {};  // Especial
};
TControleFolha abaGrupo(const TNomeControle& nome, const char* titulo, TListaCodigo codigos, int colunas = 1);
TControleFolha aoLado(TControleFolha c);
TControleFolha emPainel(const TNomeControle& painel, bool semMargem, TControleFolha c);
TControleFolha marcaFgts(const TNomeControle& nome);
TControleFolha abaFinalidadeDoc(const TNomeControle& nome);
TControleFolha abaEspecial(std::function<void(TGradeModalidade& g)> monta);

// A sheet of a bank's page control: its name and caption, its family's part, what comes after it.
struct TFolhaBanco {
    TNomeControle Nome;
    const char* Titulo;
    std::function<void(TGradeModalidade& g)> Parte;
    std::vector<TControleFolha> Controles = {};
};
void cmFolhaBanco(QTabWidget* paginas, const TFolhaBanco& folha);

// A text blank after trimming, or a null.
bool VazioModalidade(const QVariant& v);
// The focus into the control once the event that left it is over, when it can take it.
void FocaDepois(QWidget* w);
// F3 in an edit clicks its search button when the condition holds (none: always); other keys pass.
void LigaF3(QWidget* edit, QToolButton* botao, std::function<bool()> condicao = {});
// The Sicredi sheets: F3 clicks the button when it is there, enabled and visible.
void LigaF3Sicredi(QWidget* edit, QToolButton* botao);
// The tab of a sheet of a page control shown or hidden.
void MostraFolha(QWidget* pagina, bool visivel);
// The row of controls that holds w, searched from a layout and the layouts inside it (none: null).
QBoxLayout* LinhaDoControle(QLayout* layout, QWidget* w);

// The captions the sheets of several banks share.
inline const char* const kFolhaCredito = "Crédito em Conta Corrente";
inline const char* const kFolhaCobranca = "Liquidação de Títulos em Carteira de Cobrança";
// The same sheet while it pays a bill by its code (FEBRABAN's name of the form of payment).
inline const char* const kFolhaConta = "Pagamento de Contas e Tributos com Código de Barras";
inline const char* const kFolhaContas = "Contas e Tributos com Código de Barras";
inline const char* const kTipoServico = "Tipo do Serviço / Tipo do Pagamento";
inline const char* const kCamara = "Câmara de Compensação";
