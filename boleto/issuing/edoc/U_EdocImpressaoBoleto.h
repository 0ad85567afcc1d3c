#pragma once

// The boleto worker of the receivables: turns open receivable titles into boletos (one fresh
// engine title per receivable), stores each PDF with its instruction lines and PIX data,
// e-mails it, and merges the run's PDFs for viewing or printing. It is a form only by
// construction: callers create it, set its fields, call GerarBoleto and release it.

#include "boleto/issuing/edoc/U_ValidacaoHomologacaoBoleto.h"
#include "framework/C_Filter.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

class QToolButton;
class TBolTitulo;
class TCobreBemXContaCorrente;
class TDataSet;
class TQuery;

enum TOperacaoBoleto { opEnviar, opReenviar, opVisualizar };

// What a run decides for one title before anything is generated.
struct TCondicaoTitulo {
    QString Origem;                    // "A" invoice-driven, other letters manual
    QString Operacao;                  // "N" e-mails a reused boleto again
    bool Regerar = false;
    bool Enviar = false;
    bool SomenteGerado = false;
    bool ExisteBoleto = false;         // the title has a stored boleto
    bool CodigoFornecedor = false;     // SUPPLIER_CODIGO_AUTORIZACAO filled: never regenerated
    bool NaoEmiteFaturamento = false;  // species keeps invoice-driven boletos out of merge and e-mail
    int EnviaApenasSeNaoExistir = 0;
};
enum class TAcaoImpressao { Mantem, Liga, Desliga };
struct TDecisaoTitulo {
    bool Listar = false;           // its PDF goes into the merge
    bool Gerar = false;            // a new boleto is generated
    bool ReenviarGravado = false;  // the stored boleto is e-mailed again
    bool EnviarEmail = false;      // the title's e-mail switch
    TAcaoImpressao Impressao = TAcaoImpressao::Mantem;
};
TDecisaoTitulo DecidirTitulo(const TCondicaoTitulo& c);

// Pieces of the mapping that depend on the bank alone.
QString CodigoBancoBoleto(int banco);  // 107 and 741 print as 237
QString CarteiraBoleto(int banco, const QVariant& carteiraImpressao, const QString& carteira, int cobrancaRegistrada,
                       int tipoCobrancaCarteira, const QString& metodoFaturamento);
// Seconds a PIX charge stays payable: whole days from the server's moment to the due date plus
// two, never less than one day (an overdue title still gets a payable charge).
int TempoExpiracaoPix(const QDateTime& servidor, const QDate& vencimento);
// The eight stored instruction lines: sentences of the observation, else the instructions.
QStringList LinhasInstrucaoBoleto(const QString& observacao, const QStringList& instrucoes);
QString FormataDocumentoAvalista(const QString& documento);
// A file name from data: only [A-Za-z0-9._-] kept, ".pdf" at the end.
QString NomeArquivoPdfSeguro(const QString& nome);

class TF_eDocImpressaoBoleto : public TFilter {
public:
    explicit TF_eDocImpressaoBoleto(QWidget* parent = nullptr);
    ~TF_eDocImpressaoBoleto() override;

    bool ImpressaoBoletoPelaTelaTituloReceber = false;
    int Imprimir = 1;
    double Empresa = 0;
    double ID_SERASA_PEFIN_ITEM = 0;
    bool VDivergenciaHomologacao = false;
    int EnviaBoletoApenasSeNaoExistir() const { return FEnviaBoletoApenasSeNaoExistir; }
    void SetEnviaBoletoApenasSeNaoExistir(int v) { FEnviaBoletoApenasSeNaoExistir = v; }
    QString Metodo_Faturamento, Calculo_Mora, Calculo_Multa;
    QString sql_boleto_laser;
    QString NumeroBoletoTitulo;
    double Seq_Titulo = 0, Codigo_Banco = 0;
    QVariant Banco_Correspondente, conta_correspondente;
    double banco_NN = 0, sequencial_conta = 0;
    int ObservacaoValorAbatimento = 0, ObservacaoDiasProtesto = 0;
    QString V_PostoAgencia, V_DadosAgenciaBoleto, V_ObservacaoBoleto;

    std::unique_ptr<TQuery> Q_Impressao_Boleto_Laser, Q_Parametros, Q_ParametrosFinanceiro, Q_DadosCedente,
        Q_Observacao_Banco, Q_AgenciaBoleto, Q_ParametrosCobranca, qryDadosEmail, qryEntidade;
    // The engine's title of the receivable being served; a new one for every title.
    std::unique_ptr<TBolTitulo> bolBoleto;
    std::unique_ptr<TCobreBemXContaCorrente> CobreBemX;
    QString CaminhoExe;

    // Called with every engine title once it is filled, before its PDF is written.
    std::function<void(TBolTitulo&)> AoPreencherBoleto;
    // Opens (imprimir false) or prints a PDF; the desktop or the print spooler by default.
    std::function<bool(const QString& caminho, bool imprimir)> AbrirArquivo;
    // PDFs stored by the last run, in order.
    QStringList BoletosGravados;
    // Why titles of the last run got no boleto (the PIX interface's refusal, ...), one line each.
    QStringList MotivosNaoGerados;
    QString ArquivoMesclado;  // the last merge's file

    bool GerarBoleto(const QString& Origem, const QString& Operacao, int OpcaoValor, const QDate& DataBase,
                     const QString& Justificativa, bool regerar, bool Enviar, bool SomenteLinhaDigitavel, bool SomenteGerado);

    // Stored boletos.
    QString carregarBoleto(double SequencialTitulo);
    bool ImprimeBoletoGerado(double SequencialTitulo, bool Visualizar);
    bool ImprimeBoletosGerados(const QStringList& Boletos);
    bool GerenciarGeracaoBoleto(TOperacaoBoleto Operacao, bool Enviar, bool SomenteLinhaDigitavel, bool SomenteGerado);
    static QString NomeArquivoBoleto(double SequencialTitulo);

    // "&Impressão" (hidden): prints (Imprimir 1) or previews each boleto of the invoices listed
    // under key 9, straight from the engine; nothing is stored, merged or e-mailed.
    QToolButton* B_ImpressaoLaser;
    void B_ImpressaoLaserClick();

    // E-mail of a boleto through the notification queue.
    bool GerarNotificacaoEnvioBoleto(double SequencialTitulo, const QString& Caminho, bool Enviar);
    bool GerarNotificacaoEnvioBoleto(double SequencialTitulo, bool Enviar) { return GerarNotificacaoEnvioBoleto(SequencialTitulo, QString(), Enviar); }
    QString EmailsFinanceirosEntidade(const QVariant& idEntidade);

    // The mapping of the current selection row onto bolBoleto; gives the typeable line, the
    // payment place (70 characters) and the eight instruction lines.
    struct TSaidaMapeamento {
        QString LinhaDigitavel, LocalPagamento;
        QStringList LinhasInstrucao;
        QString ObservacaoSubstituida;
    };
    // ImpressaoDireta: the direct print run's mapping (its "METODO_B" line is the customer's only).
    TSaidaMapeamento PreencherBoleto(int OpcaoValor, bool ImpressaoDireta = false);
    QString SubstituirVariaveisObservacao(int OpcaoValor, bool& observacaoAdicionada);
    void PreencherPix();

private:
    void FormCreate();
    // A refusal: raised in batch runs, otherwise shown and the run abandoned silently.
    [[noreturn]] void Recusa(const QString& mensagem);
    QString GerarNossoNumero();
    // The refusal of the row's account whose check digits disagree with its bank's rule; empty when they agree.
    QString DivergenciaDigitosDaConta();
    bool ExisteBoletoGerado(double seq);
    void GravarBoletoGerado(const QString& caminho, const QString& Origem, const QString& chavePix, const QString& idTx,
                            const QString& location, const QString& idLocation, const QString& copiaCola,
                            const QStringList& mensagens, const TSaidaMapeamento& saida, const QString& Justificativa,
                            const QVariant& valor, double seq);
    void NovoBolBoleto();
    // The refusals of a selection: no row; on the first, no bank or no account.
    void ConferirPrimeiraLinha(bool conferirBancoEConta);
    // The company's parameters of the selection's current row, for the whole run.
    void AbrirParametrosEmpresa();
    // For the selection's current row: its agency data, nosso número, range warning,
    // collection parameters and a new engine title.
    void IniciarTituloDaLinha();
    void ImprimirBoletoCobreBemX(int OpcaoValor);
    void ConfigurarCobreBemX();
    void PreencherDocumentoCobreBemX(int OpcaoValor);
    QString HTMLBoletoCobreBemX(const QVariant& banco);
    void AbrirParametrosCobranca();

    int FEnviaBoletoApenasSeNaoExistir = 0;
};
