#pragma once

// The JSON documents of the boleto-registration service: the mapping of dataset columns onto
// the service's keys, and the builders of the inclusion and print bodies. Keys go out in the
// order of the mapping list (the service's documents are compared key by key).

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <vector>

class TDataSet;

enum TJSONTipoCampo { tpString, tpNumeric, tpInteger, tpBoolean, tpDate, tpDateTime, tpMoney };

// One key of a document: the dataset column it comes from (empty: the key always goes with
// its type's empty value), the key's name and its type.
class TDeDadosParaJSON {
public:
    TDeDadosParaJSON(const QString& ANomeColunaDataSet, const QString& ANomeColunaAPI, TJSONTipoCampo ATipoDoCampoJSon)
        : FNomeColunaDataSet(ANomeColunaDataSet), FNomeColunaAPI(ANomeColunaAPI), FTipoDoCampoJSON(ATipoDoCampoJSon) {}

    const QString& NomeColunaDataSet() const { return FNomeColunaDataSet; }
    const QString& NomeColunaAPI() const { return FNomeColunaAPI; }
    TJSONTipoCampo TipoDoCampoJSON() const { return FTipoDoCampoJSON; }
    void SetNomeColunaDataSet(const QString& v) { FNomeColunaDataSet = v; }
    void SetNomeColunaAPI(const QString& v) { FNomeColunaAPI = v; }
    void SetTipoDoCampoJSON(TJSONTipoCampo v) { FTipoDoCampoJSON = v; }

private:
    QString FNomeColunaDataSet;
    QString FNomeColunaAPI;
    TJSONTipoCampo FTipoDoCampoJSON;
};

using TListaMapeamento = std::vector<TDeDadosParaJSON>;

// The boleto (59 keys), the print request (1 key), and the key names of the assignor, account
// and agreement documents (kept for the service's account endpoints, which the module does not call).
const TListaMapeamento& ListaCamposBoleto();
const TListaMapeamento& ListaCamposImpressao();
const TListaMapeamento& ListaCamposCedente();
const TListaMapeamento& ListaCamposConta();
const TListaMapeamento& ListaCamposConvenio();

// A JSON object that keeps its keys in the order they were put.
class TJSONObjetoOrdenado {
public:
    void Put(const QString& chave, const QJsonValue& valor);
    bool Contains(const QString& chave) const;
    QJsonValue Value(const QString& chave) const;
    const QList<QPair<QString, QJsonValue>>& Pares() const { return pares_; }
    QByteArray ToJson() const;  // compact, UTF-8

private:
    QList<QPair<QString, QJsonValue>> pares_;
};

// The value of one mapping entry from the dataset's current row; an undefined value means
// that the entry puts no key.
QJsonValue ValorCampoJSON(const TDataSet& dados, const TDeDadosParaJSON& campo);

// The eight message lines of a boleto from the observation text (placeholders already filled):
// line n is the text up to and including its n-th point, trimmed, cut to 70 characters, without
// accents; text after the last point is not sent.
QStringList LinhasMensagemBoleto(const QString& observacao);

// The placeholders of the observation text filled for the dataset's current row.
QString PreencherObservacaoBoleto(const QString& texto, const TDataSet& dados);

// One object per row of the dataset, in row order: the mapped keys, then "TituloMensagem01" ...
// for the message lines not empty. The message dataset (one column OBSERVACAO_BOLETO) is
// re-opened for each row with its parameters taken from the row. Leaves the dataset on its last row.
QList<TJSONObjetoOrdenado> MontarObjetosJSONBoletos(TDataSet* dados, const TListaMapeamento& lista, TDataSet* mensagens);
// The JSON array of those objects; empty for no dataset.
QByteArray MontarJSONBoletos(TDataSet* dados, const TListaMapeamento& lista, TDataSet* mensagens);
// One object: the list's keys from the current row, then "Boletos" = the identifiers.
QByteArray MontarJSONImpressao(const TDataSet& dados, const TListaMapeamento& lista, const QStringList& identificadores);
