#pragma once

// What the record-detail bases of both generations share: the user's rights on a form, the
// read-only mode, the save and delete transactions over the caller's cached-update query, the
// hand-over of the focused edit, and the title-click sort.

#include <QList>
#include <QPointer>
#include <QString>

#include <functional>

class QAbstractItemView;
class QAction;
class QMenu;
class QObject;
class QWidget;
class TQuery;
class TsiLang;

// The user's rights on a form, as the database answers them now (only 1 denies).
struct TDireitos {
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
};
TDireitos LeDireitos(const QString& formulario);

// Refuses a delete without the right: "Operação não permitida!" and a silent abort.
void VerificaDireitoExclusao(const TDireitos& direitos);

// The action controls of a form that read-only mode switches off, with their former state so
// that the next new row gives it back: every button (whatever its class) and menu item but the
// ones that close the form, and every grid (made read-only).
class TSavedObjects {
public:
    void Salva(QWidget* form, const QList<QObject*>& manter);
    void Restaura();
    int Count() const { return int(botoes_.size() + acoes_.size() + grades_.size()); }

private:
    struct Botao {
        QPointer<QWidget> controle;
        bool enabled;
    };
    struct Acao {
        QPointer<QAction> acao;
        bool enabled;
    };
    struct Grade {
        QPointer<QAbstractItemView> grade;
        int editTriggers;
        bool readOnly;
    };
    QList<Botao> botoes_;
    QList<Acao> acoes_;
    QList<Grade> grades_;
};

// Post, apply the cached updates, OnCommit(false) and commit; on failure the form's
// transaction is undone, Altera puts the row back in edit (nothing typed is lost) and the
// failure passes on. After success the applied cache is cleared.
void GravaRegistroCache(TQuery& query, const std::function<void(bool)>& onCommit, const std::function<void()>& altera);
// Delete the current row, apply, OnCommit(true) and commit; on failure the form's transaction
// is undone and every cached update cancelled (the row comes back), and the failure passes on.
void ExcluiRegistroCache(TQuery& query, const std::function<void(bool)>& onCommit);

// Hands the focused control's text to its field and runs its exit handler once: the focus is
// taken away and given back. Only a data-aware edit has its exit handler run explicitly.
void ExecutaSaidaControle(QWidget* form, bool todosControles);

// A row still in edit or insert state after the form closed is cancelled.
void CancelaPendente(TQuery* query);

// Title-click sort of the generation-5 forms: the text from the last ORDER BY marker on is
// replaced by the marker and "ORDER BY" the field in double quotes; a text without the marker
// first gets the WHERE marker. Always ascending.
void OrdenaPeloTitulo(TQuery& query, const QString& campo);

// A field name in double quotes, inner double quotes doubled.
QString CampoEntreAspas(const QString& campo);

// The two pop-up menus of a detail form: the form's (Novo1, Grava1, N1, Sair1) and the one for
// its child grids (Adiciona1, Modifica1, Exclui1; Modifica1 on Enter in generation 5, Alt+Enter
// before). The shortcuts of Novo1 and Grava1 work while the form is active.
struct TMenusDetalhe {
    QMenu* PopupMenu1;
    QAction* Novo1;
    QAction* Grava1;
    QAction* N1;
    QAction* Sair1;
    QMenu* PopupMenu2;
    QAction* Adiciona1;
    QAction* Modifica1;
    QAction* Exclui1;
};
TMenusDetalhe CriaMenusDetalhe(QWidget* form, bool geracao5);

// The form's texts in Portuguese, Spanish and English, the questions IDS_0 (delete) and IDS_1
// (unsaved changes) included.
void RegistraTextosDetalhe(TsiLang* siLang, const QStringList& dicasNovoGravaSair);
