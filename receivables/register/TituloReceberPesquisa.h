#pragma once

#include <QByteArray>
#include <QColor>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

class TDataSet;

// The rules of the receivables list's search, as functions of their inputs: which criteria the
// status boxes switch on, the operators of a field, how a typed value becomes the criterion's
// parameter, the ordering text, the row colours and the CSV export.
namespace TituloReceberPesquisa {

// The field list, in order ("Número Título" ... "Data Vencimento (Período)").
const QStringList& Campos();
inline constexpr int kCampoChave = 1;
inline constexpr int kCampoBoletoGerado = 20;
inline constexpr int kCampoPeriodo = 21;
// The operators the field offers ("Entre" for the period alone).
QStringList Operadores(int campo);

// The status criteria the three boxes switch on ("CRITERIO-A" ...).
QStringList CriteriosStatus(bool abertos, bool liquidados, bool vencidos);
// Unchecking the last checked box: the box that comes back checked (1 "Abertos", 2
// "Liquidados"); 0 while another one stays checked.
int CaixaQueVolta(int caixaDesmarcada, bool abertos, bool liquidados, bool vencidos);

enum TCaixa { caMaiusculas, caMinusculas, caIdentico };
struct TCriterioCampo {
    QString Marca;      // "CRITERIO-07"
    QString Operador;   // what replaces "==": LIKE or the operator itself
    QString Parametro;  // the statement's parameter
    QVariant Valor;     // bound as its type: text, integer, amount, date
    QString Dobra;      // "UPPER" / "LOWER": the column folded as the value was (text fields)
};
// The criterion's line with the operator in place of "==" and, when the value was folded to
// upper or lower case, the column folded the same way ("UPPER(CLIENTE.RAZAO_SOCIAL) LIKE
// :FAVORECIDO"): the names are stored as typed, so "silva" finds "Silva, Souza & Cia".
QString LinhaDoCriterio(const QString& linha, const TCriterioCampo& criterio);
// The criterion of a typed value; a number, an amount or a date is read as the clerk types it
// (ValorDigitado), and one that does not read raises its message with the field's name.
TCriterioCampo CriterioCampo(int campo, const QString& operador, const QString& texto, TCaixa caixa);
// "Boleto Gerado": "sim" becomes "Sim", "não" and "nao" become "Não".
QString NormalizaBoletoGerado(const QString& texto);

// The statement with its ordering: the "/*ORDENACAO*/" marker put where it belongs, then
// replaced by " ORDER BY " + the ordering when there is one.
QString TextoComOrdenacao(const QString& sql, const QString& ordenacao);
// "VALOR DESC ,DATA_VENCIMENTO ASC" from the sorted columns.
struct TColunaOrdenada {
    QString Campo;
    bool Decrescente = false;
};
QString OrdenacaoDaGrade(const QList<TColunaOrdenada>& colunas);

// A settled title is black; an open one red once its due date has passed, blue otherwise.
QColor CorTitulo(bool liquidado, const QDate& vencimento, const QDate& hoje);

// The CSV export of the list: the header line and one line per row, fields separated by ",",
// quoted (RFC 4180) when they hold a comma, a quote or a line break; a field starting with
// "=", "+", "-" or "@" is kept from running in a spreadsheet by a leading "'"; CR LF line ends;
// Windows-1252 bytes.
QByteArray CsvTitulos(TDataSet& titulos);
QString CampoCsv(const QString& valor);
// The chosen file name with ".csv" once.
QString NomeArquivoCsv(const QString& escolhido);

}  // namespace TituloReceberPesquisa
