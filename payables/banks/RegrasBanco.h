#pragma once

// The rules of the bank row (KORVU_FIN.BANCO) that every writer of it keeps: the bank register's
// forms and `korvu-host leiaute` go through the same list query (PreparaQueryBanco), so the row's
// defaults, its checks before post and delete, and the lists a bank may choose from live here
// once. Every payment-file writer, return reader, cheque printer and boleto form reads the row;
// nothing here changes what they read.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

class TDataSet;
class TQuery;

// --- What a bank may choose ---

// The layout families of a bank's payment files ("CNAB 240" ... "CNAB 600").
const QStringList& LeiautesPagFor();
// The payment-file and return-file exports of the module, by name: the only names a bank row
// may hold (the host calls the export the row names).
const QStringList& ExportacoesRemessa();
const QStringList& ExportacoesRetorno();
bool ExportacaoRemessaValida(const QString& nome);
bool ExportacaoRetornoValida(const QString& nome);

// The writer of a bank's files in a layout, and the export that reads that layout's returns
// (empty when the module reads none).
struct TEscritorPagamento {
    int Banco = 0;
    QString Leiaute;
    QString Exportacao;
    QString Retorno;
};
const QList<TEscritorPagamento>& EscritoresPagamento();
std::optional<TEscritorPagamento> EscritorDoBanco(int banco, const QString& leiaute);
// The layouts the module writes for a bank, in the order of its writers.
QStringList LeiautesDoBanco(int banco);

// --- Values of the row ---

// The first remittance number as stored: below 1 (an empty value reads as 0) it is 1.
int NumeroInicialRemessa(const QVariant& valor);
// The ISPB code as typed: digits only, at most eight of them.
QString FiltraCodigoISPB(const QString& texto);

// --- Field layouts of barcode types ---

// The columns of the payment-modality row (KORVU_FIN.TITULO_PAGAR_MODALIDADE) that a barcode
// field layout may fill: the parts of a boleto barcode and typeable line. The key, the title,
// the amount paid and the paying bank are never among them. The modality form's barcode entry
// cuts the scanned text into these columns.
struct TCampoCodigoBarras {
    QString Nome;       // the column
    QString Descricao;  // caption proposed for a new field
};
const QList<TCampoCodigoBarras>& CamposLeiauteCodigoBarras();
bool CampoLeiauteCodigoBarras(const QString& nome);
// A select of the columns above under "NOME_CAMPO" (captioned "Nome do Campo") and their captions,
// for the search of the field dialog.
QString SqlCamposLeiauteCodigoBarras();

// --- Rows that use a bank ---

// The rows of other tables that name a bank by its code, by kind ("2 agências", ...).
struct TDependenteBanco {
    QString Descricao;  // plural, as counted ("contas correntes")
    QString Singular;   // "conta corrente"
    int Quantidade = 0;
};
QList<TDependenteBanco> DependentesDoBanco(const QString& databaseName, const QVariant& codigoBanco);
// "2 agências, 1 conta corrente e 3 tipos de código de barras"
QString DescreveDependentes(const QList<TDependenteBanco>& dependentes);

// --- The bank list's query ---

// The statement of the bank list (Q_Banco): every column of the bank row, the name and number
// of the bank's own account, ordered by the code, wrapped so that the list's filter and
// title-click order apply around it.
QString SqlBanco();
// Makes q the bank list's query on its database: the statement, cached updates, the update
// object (the code itself can be changed: rows are found by the old code), the defaults of a
// new bank and the checks before post and before delete:
// - the first remittance number below 1 becomes 1;
// - a layout or an export name changed to one outside its list is refused;
// - a new bank without a code, or with the code of a bank that exists, is refused;
// - changing the code of a bank, or deleting it, is refused while rows use it (saying which).
void PreparaQueryBanco(TQuery& q);
// The checks before post of the bank row alone (the query's before-post event runs them).
void VerificaLinhaBanco(TDataSet& banco, const QString& databaseName);
