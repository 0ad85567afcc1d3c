#pragma once

// What the receivable detail and the classes of its tabs share: the small builders of their
// controls and queries, the reopening of a query and the return of the focus to a field.

#include <QString>
#include <QVariant>

#include <initializer_list>
#include <utility>

class QLabel;
class QObject;
class QTabWidget;
class QToolButton;
class QVBoxLayout;
class QWidget;
class TDBEdit;
class TDBGrid;
class TF_Titulo_Receber_Novo_Detalhe;
class TDataSet;
class TQuery;
class TUpdateSQL;

TDBEdit* editDetalheReceber(QWidget* pai, const char* nome, int largura = 0);
QToolButton* buscaDetalheReceber(QWidget* pai, const char* nome);
QLabel* textoDetalheReceber(QWidget* pai, const char* nome, int largura = 200);
// A panel of the form, by name.
QWidget* painelReceber(QWidget* pai, const char* nome);
// A page of the page control, by name, added last with its caption.
QWidget* paginaReceber(QTabWidget* paginas, const char* nome, const QString& legenda);
// A query of the form, by name, with its statement.
TQuery* consultaAba(QObject* dono, const char* nome, const QString& sql);
// Gives the focus back to a field whose exit was refused, once the focus change is over.
void voltaFocoReceber(QWidget* campo);
bool vazioReceber(const QVariant& v);

struct TColunaAba {
    const char* campo;
    const char* titulo;
    const char* formato;
};

// The grid's columns: captions and formats of the fields shown; the others hidden.
void colunasAba(TQuery* q, std::initializer_list<TColunaAba> colunas, std::initializer_list<const char*> ocultas = {});
TDBGrid* gradeAba(QWidget* pai, const char* nome, TQuery* q);
QToolButton* botaoAba(QWidget* pai, const char* nome, const QString& texto, const QString& dica = QString());
// The row of buttons under a tab's grid, left-aligned.
void linhaBotoesAba(QVBoxLayout* l, std::initializer_list<QToolButton*> botoes);
// "Adiciona", "Modifica", "Exclui" of a tab that edits its rows, named as the form names them.
void botoesEdicaoAba(QWidget* aba, QVBoxLayout* l, QToolButton*& adiciona, const char* nomeAdiciona, QToolButton*& modifica,
                     const char* nomeModifica, QToolButton*& exclui, const char* nomeExclui, const QString& dicaExclui = QString());
QLabel* valorAba(QWidget* pai, const char* nome);
// The tab's column layout with the grid of the query on top, taking the height left.
QVBoxLayout* paginaComGrade(QWidget* aba, TDBGrid*& grade, const char* nome, TQuery* q);
// A caption and the grid of the query under it, in the tab's column.
void gradeComTitulo(QVBoxLayout* l, const QString& titulo, TDBGrid*& grade, const char* nome, TQuery* q);
// The update object of a tab's query, by name, with its three statements; the query caches its
// changes until they are applied.
TUpdateSQL* atualizacaoAba(QObject* dono, const char* nome, TQuery* q, const QString& insercao, const QString& alteracao,
                           const QString& exclusao);
// A code row: the edit, its search button and the name the search finds, created in that order.
void linhaBuscaReceber(QWidget* pai, TDBEdit*& edit, const char* nomeEdit, int largura, QToolButton*& botao, const char* nomeBotao,
                       QLabel*& nome, const char* nomeTexto, int larguraTexto = 200);
// The query closed, its parameters set and opened again.
void reabre(TQuery* q, std::initializer_list<std::pair<const char*, QVariant>> parametros);
QString moeda(double v);
// A new row of a title's dependent list: its key from its sequence, the title's key.
void novaLinhaDoTitulo(TDataSet* linha, const char* chave, const char* sequencia, const QVariant& titulo);
// A new or changed title is stored before anything is attached to it (the goods-return flow
// stores nothing itself); the row goes back in edit.
void gravaTituloAntes(TF_Titulo_Receber_Novo_Detalhe& f, bool sempreQueAlterado);
