#pragma once

// The remittance skeleton shared by every payment-file writer: the unit's state, the
// inconsistency log, field fills, file naming, the read-back check, registration, and the job
// itself (reopen, validate, decide, name, write, check, register).

#include "payments/remittance/InconsistenciasRemessa.h"
#include "payments/remittance/U_LeiauteArquivoRemessa.h"
#include "platform/core/Currency.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class TAnsiTextWriter;
class TEngineLock;
class TLinhaRemessa;
class TQuery;
class TEnvioPagamentoBanco;
class TSenhaPagamentoBanco;

// The file being written: records go out through WriteLine into a file created exclusively
// (never through a symbolic link, never over an existing file) at the temporary name when one
// is given, else at the path; a failed write leaves no file and raises with its cause.
class TArquivoRemessa {
public:
    TArquivoRemessa();
    ~TArquivoRemessa();
    void Assign(const QString& caminho, const QString& temporario = QString());
    void Rewrite();
    void WriteLine(const QString& registro);
    void CloseFile();
    void Discard();  // drops a file being written
    const QString& Caminho() const { return caminho_; }         // the bank's name
    const QString& CaminhoGravado() const { return gravado_; }  // where the bytes are
    int Linhas() const;

private:
    QString caminho_;
    QString gravado_;
    std::unique_ptr<TAnsiTextWriter> escritor_;
};

// Shared state of the unit: one job at a time, reset by every job.
extern TArquivoRemessa ArquivoRemessa;
extern int QuantidadeDetalhes;
extern int ErroArquivoRemessa;

// Date and time the jobs take as "now" (file names, header date and time, daily discounts);
// tests set a fixed clock. An empty function restores the workstation's clock.
void SetRelogioRemessa(std::function<QDateTime()> relogio);
QDateTime AgoraRemessa();

// The title key and the supplier code are whole numbers, bound as such.
void GravaLogRemessa(TSenhaPagamentoBanco* form, const QString& mensagem, qint64 chaveTitulo,
                     qint64 codigoFornecedor);
// Logs each message for the current row of Q_Arquivo (its payable and supplier).
void GravaLogLinha(TEnvioPagamentoBanco& envio, TSenhaPagamentoBanco& senha, const QStringList& mensagens);
QString CompletaZeros(TSenhaPagamentoBanco* form, const QString& texto, int largura);
QString CompletaBrancos(TSenhaPagamentoBanco* form, const QString& texto, int largura);
// Reads the written file back against the layout of the payment's bank and LEIAUTE_PAGFOR and
// tells the user every defect; false (and ErroArquivoRemessa 1) when there is any.
bool ValidaArquivoRemessa(TSenhaPagamentoBanco* form, TEnvioPagamentoBanco* envio);
// The same against the layout of the writer that wrote the file.
bool ValidaArquivoRemessa(TSenhaPagamentoBanco* form, TEnvioPagamentoBanco* envio,
                          const TLeiauteArquivoRemessa& leiaute);

// How a writer departs from the skeleton.
struct TEscritorRemessa {
    QString TagPrograma;               // "/*PRG #7326*/"
    QString Extensao = QStringLiteral(".REM");
    QString MensagemCancelamento = QStringLiteral("Envio do arquivo cancelado !");
    bool CancelamentoEmMessageBox = false;  // plain message box instead of an information box
    bool VerificaCnpjCpf = true;
    bool UsaFavorecido = true;     // pays the favoured party named on an item (else the supplier)
    // The family of a row's modality, for the checks of what a bank rejects that the skeleton
    // runs for every writer (InconsistenciasDoBanco). Every writer declares it.
    std::function<TFamiliaModalidade(const TLinhaRemessa& linha)> Familia;
    // A boleto without document value gets its barcode rebuilt with its own check digit: its
    // stored parts are not checked then.
    bool RefazCodigoBarrasSemValor = false;
    // A boleto's record carries the beneficiary's CNPJ/CPF (else only its name is checked).
    bool BoletoComInscricao = true;
    // The end of the message that tells the file was written ("Arquivo <path> gerado !").
    QString FimMensagemGerado = QStringLiteral(" gerado !");
    bool NomeiaAntesDeVerificarLinhas = false;  // a payment without rows: name first, then stop
    // A payment without rows, after the naming: told with this message instead of a silent stop.
    QString MensagemSemItens;
    // The writer's own checks of the current row of Q_Arquivo (log through GravaLogRemessa).
    std::function<void(TEnvioPagamentoBanco& envio, TSenhaPagamentoBanco& senha)> ValidaLinha;
    // The layout the read-back check judges the file by; empty: the table's, by the payment's
    // bank and LEIAUTE_PAGFOR.
    std::function<TLeiauteArquivoRemessa()> Leiaute;
    // Writes every record into ArquivoRemessa.
    std::function<void(TEnvioPagamentoBanco& envio, TSenhaPagamentoBanco& senha)> GravaRegistros;
};

// Runs the whole job for a writer. Ends by returning after registration, or with the silent
// abort after inconsistencies, a missing directory, a cancelled dialog or a rejected file.
void ExecutaRemessa(TEnvioPagamentoBanco** envio, TSenhaPagamentoBanco* senha,
                    const TEscritorRemessa& escritor);

// The pieces of the job, for writers that need them one by one.
void ReabreArquivo(TEnvioPagamentoBanco& envio);
// The checks of every writer on the current row of Q_Arquivo: settled title, the supplier's
// CNPJ/CPF check digits (by configuration, for the writers that check them), and what any bank
// rejects of a row of the writer's family (InconsistenciasDoBanco), the payee's CNPJ/CPF check
// digits included when the configuration asks for them.
void ValidaComum(TEnvioPagamentoBanco& envio, TSenhaPagamentoBanco& senha, const TEscritorRemessa& escritor);
bool ExistemInconsistencias();
// Shows the inconsistency report and the cancellation message; ends with the silent abort.
[[noreturn]] void CancelaPorInconsistencias(TEnvioPagamentoBanco& envio, const TEscritorRemessa& escritor);
// Directory test, what an interrupted job left in the folder, daily sequence, existing-file
// dialog; returns the path, `nome` the name. Runs under the job's lock (TravaRemessa).
QString NomeiaArquivoRemessa(TEnvioPagamentoBanco& envio, TSenhaPagamentoBanco& senha,
                             const QString& extensao, QString& nome);
// A rejected file leaves its bank name: it gets the suffix ".REJEITADO" (".REJEITADO.2", ...
// when that is taken; nothing is replaced); returns the new path, empty when it was removed.
// `gravado` is where the bytes are when not at the bank's name.
QString RejeitaArquivoRemessa(const QString& caminho, const QString& gravado = QString());

// Hidden name beside the bank file under which a job writes, checks and registers it.
QString TemporarioRemessa(const QString& caminho, qint64 pagamento);
// Finishes what an interrupted job left in the folder: a file registered on its payment gets its
// bank name, any other is removed; each is told to the user. Returns what was told.
QStringList ReconciliaPastaRemessa(const QString& pasta);

// Jobs on one database run from naming to registration one at a time: the lock is the database
// engine's lock of the set "remessa" (on SQLite a file of the database's folder, of the output
// folder when the database has none) and is held while it lives. It
// waits for another job for a while, then refuses with a message.
class TTravaRemessa {
public:
    explicit TTravaRemessa(const QString& pastaSaida);
    ~TTravaRemessa();
    TTravaRemessa(const TTravaRemessa&) = delete;
    TTravaRemessa& operator=(const TTravaRemessa&) = delete;

private:
    std::unique_ptr<TEngineLock> trava_;
};

// The session whose inconsistency rows a job of this process writes, counts and shows.
QString SessaoRemessa();
// Counter, file name and state 'E' in one transaction.
void RegistraArquivoRemessa(TEnvioPagamentoBanco& envio, const QString& nome, const QString& tagPrograma);
