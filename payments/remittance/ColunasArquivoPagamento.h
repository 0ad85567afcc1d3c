#pragma once

// The columns of a payment file's rows, as the payment-sending form's query gives them: for a
// payable from its item I, title T, modality row M, supplier F and payee bank BF; for a transfer
// from the transfer X, its destination account CD with its company ED and bank BD, and the
// paying account CO. The one table of these columns gives both the query's select lists and the
// row the modality form checks before it saves, so that what the form accepts is what the file
// sends.
//
// Most of a payable's columns are a chain of sources: the first of them that is neither null nor
// the empty text (as the database's NVL takes it). For the paying banks of
// `BancosFornecedorFavorecido` the supplier stands in for a favoured party the row does not name.

#include "payments/remittance/LinhaRemessa.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

// The paying banks (CODIGO_BANCO_MODALIDADE) for which the supplier stands in for the payee.
bool BancoFornecedorFavorecido(qint64 codigoBanco);

// The select lists of the two parts of the query, one "expression NAME" line per column, in the
// table's order (the two parts of the UNION ALL have the same columns).
QStringList ColunasSqlPagaveis();
QStringList ColunasSqlTransferencias();
// A payable's expression of one column (empty for a column the table does not have).
QString ExpressaoSqlPagavel(const QString& coluna);

// The rows a payable's columns are read from: each answers a column name with its value (null
// when the row does not have it).
struct TFontesArquivoPagavel {
    std::function<QVariant(const QString& coluna)> Modalidade;  // M, KORVU_FIN.TITULO_PAGAR_MODALIDADE
    std::function<QVariant(const QString& coluna)> Titulo;      // T, KORVU_FIN.TITULO_PAGAR
    std::function<QVariant(const QString& coluna)> Fornecedor;  // F, KORVU_MAT.FORNECEDOR
};

// The payable's row of the query without the database: every column the table gives as a chain
// of its sources (the columns of dates, texts the database formats and the payee bank's register
// are the query's alone). The item's own columns are not in it: the row is not on a payment yet.
TLinhaValores LinhaArquivoPagavel(const TFontesArquivoPagavel& fontes);
// The names of the columns LinhaArquivoPagavel gives.
QStringList ColunasLinhaArquivoPagavel();
// The columns of the title ('T') or of the supplier ('F') the row reads, for a caller that loads
// them.
QStringList ColunasFonteArquivoPagavel(char fonte);
