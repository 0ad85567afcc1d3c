#pragma once

// The return file being read into its review, as a job holds it without a screen: the review
// dataset, the file, the bank, the caption of the kind of file and whether
// the rows read may be processed. The host's return-processing screen (TF_Processar_Retorno)
// derives from it and shows them. A return-file export receives the address of the host's
// variable holding its screen as a TProcessamentoRetorno*.

#include <QString>
#include <QStringList>

#include <memory>

class TQuery;

// SITUACAO of a review row whose record names no payment item of the bank (UTF-8): the row
// shows the record's number and amount and is never applied.
inline constexpr const char* kSituacaoNaoEncontrado = "NÃO ENCONTRADO";
// SITUACAO of a review row whose item the check of the returns refused (an unsent payment,
// another account's item, two answers in one file, an answer that changes an earlier one): the
// reason stands in MOTIVO, and the row is never applied.
inline constexpr const char* kSituacaoNaoAplicavel = "NÃO APLICÁVEL";

class TProcessamentoRetorno {
public:
    // The queries run on the database component of that name.
    explicit TProcessamentoRetorno(const QString& databaseName = QStringLiteral("KORVU_HOST"));
    virtual ~TProcessamentoRetorno();
    TProcessamentoRetorno(const TProcessamentoRetorno&) = delete;
    TProcessamentoRetorno& operator=(const TProcessamentoRetorno&) = delete;

    TQuery* Q_Retorno = nullptr;  // the review dataset (cached, never applied by the module)
    int TipoRetorno = 0;          // 1 = the file confirms scheduling (or consistency), 0 = payments

    // The path of the return file the user chose.
    virtual QString ArquivoRetorno() const { return arquivo_; }
    virtual void DefineArquivoRetorno(const QString& caminho) { arquivo_ = caminho; }
    // The bank the return is read for (the row of KORVU_FIN.BANCO); 0 when none. Throws when the
    // bank is not registered.
    virtual void DefineBanco(int codigoBanco);
    int CodigoBanco() const { return codigoBanco_; }
    QString NomeBanco() const { return nomeBanco_; }
    // The caption of the kind of file read: "Confirmação de Pagamentos", "Confirmação de
    // Agendamento", "Consistência de Arquivo".
    virtual void DefineLegenda(const QString& legenda) { legenda_ = legenda; }
    QString Legenda() const { return legenda_; }
    // Whether the rows read may be processed: set at the end of a run.
    virtual void HabilitaProcessamento(bool habilitado) { processavel_ = habilitado; }
    bool Processavel() const { return processavel_; }
    // Shows the screen as it stands now, before the long part of a run (a job has none).
    virtual void Redesenha() {}

    // Prepares Q_Retorno so that opening it yields the one placeholder row.
    void PreparaRevisao();
    // Review columns and their kinds, in the order of the grid.
    static const QStringList& ColunasRevisao();

private:
    QString databaseName_;
    std::unique_ptr<TQuery> retorno_;
    QString arquivo_;
    int codigoBanco_ = 0;
    QString nomeBanco_;
    QString legenda_ = QStringLiteral("Confirmação de Pagamentos");
    bool processavel_ = false;
};
