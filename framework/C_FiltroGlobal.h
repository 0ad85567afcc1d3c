#pragma once

#include "framework/C_Filter.h"
#include "platform/core/Currency.h"

#include <QList>
#include <QStringList>
#include <QVariant>

class QCheckBox;
class QGroupBox;
class QListWidget;
class QPlainTextEdit;
class QTabWidget;
class QToolButton;
class TQuery;

// A parameter of the list's query, kept across the rewrite of its text.
struct TParametroFiltro {
    QVariant Valor;
    QString Nome;
    int Tipo = QMetaType::UnknownType;  // the data type of the parameter's value
};

// A number read from what the clerk typed, as the criterion's literal ("1000", "48", "-0.5").
QString LiteralNumerico(Currency valor);

// The saved value with the saved data type: a value of another type (one the dialog or the
// caller put in its place) is converted back to it when it can be; a null stays null.
QVariant ValorComTipo(const TParametroFiltro& parametro);

// The filter builder of the list forms: a selection criterion over the list query's columns,
// composed with the operator buttons or typed, and a sort order. OK wraps the list's starting
// text in "SELECT * FROM ( ... ) X where ... order by ...", checks it against the database
// without fetching rows, and hands the text back. The criterion may only filter: it is read
// against the list's own columns, literals and operators, and anything else is refused with
// "Erro no filtro!" before anything runs.
class TF_FiltroGlobal : public TFilter {
    Q_OBJECT
public:
    explicit TF_FiltroGlobal(QWidget* parent = nullptr);
    ~TF_FiltroGlobal() override;

    QTabWidget* PageControl1;
    QWidget* TabSheet1;
    QListWidget* ListFieldWhere;
    QPlainTextEdit* MemoWhere;
    QToolButton* SpeedButton1;  // &Limpar
    QToolButton* SpeedButton2;  // &Restaurar
    QGroupBox* GroupBox1;       // Operadores
    QToolButton* SpeedButton3;  // =
    QToolButton* SpeedButton6;  // <>
    QToolButton* SpeedButton14; // <
    QToolButton* SpeedButton16; // >
    QToolButton* SpeedButton13; // <=
    QToolButton* SpeedButton15; // >=
    QToolButton* SpeedButton7;  // Iniciado por
    QToolButton* SpeedButton11; // Contendo
    QToolButton* SpeedButton10; // Finalizado por
    QToolButton* SpeedButton12; // Período
    QToolButton* SpeedButton9;  // E
    QToolButton* SpeedButton8;  // OU
    QToolButton* SpeedButton4;  // (
    QToolButton* SpeedButton5;  // )
    QWidget* TabSheet2;
    QListWidget* ListFieldOrder;
    QListWidget* ListFieldOrderSelect;
    QCheckBox* ckDesc;
    QToolButton* B_adiciona;
    QToolButton* B_Remove;
    TQuery* Query1;

    QString SQL_MAINTABLE;
    QString CONDICAO_EXTRA;
    QString ResultCommand;
    int ParametersCount = 0;
    QList<TParametroFiltro> ParametersValues;

    // The built text; with Oculto the OK step runs without showing the dialog (a refused
    // criterion then ends in a silent abort after its message). Any close but OK answers the
    // query's current text.
    QString Filtro(TQuery* MainTable, bool Oculto);
    QString Expressao(const QString& titulo, const QString& operador);
    QString ExpressaoLike(int opcao);
    // The order list as the text after "order by".
    QString TextoOrdem() const;
    QStringList OrdemSelecionada() const;
    void SetOrdemSelecionada(const QStringList& ordem);

    // Raises Exception with the reason when the criterion is anything but a condition over
    // these columns with literals, comparisons, LIKE, BETWEEN, IN, IS NULL, AND, OR, NOT,
    // parentheses, arithmetic and a few functions (TO_DATE, UPPER, LOWER, TRIM, NVL, SUBSTR, ...).
    static void VerificaCriterio(const QString& criterio, const QStringList& colunas);

    void B_OKClick() override;
    void B_adicionaClick();
    void B_RemoveClick();
    void SpeedButton12Click();

private:
    void Acrescenta(const QString& texto);
    QString Literal(const QString& valor);
    QString CampoSelecionado() const;
    QStringList Colunas() const;
    TQuery* MTable = nullptr;
    QString StrWhere;
};
