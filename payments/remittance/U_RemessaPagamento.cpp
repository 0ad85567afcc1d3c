#include "payments/remittance/U_RemessaPagamento.h"

#include "payments/remittance/EnvioPagamentoBanco.h"
#include "payments/remittance/CampoRemessa.h"
#include "payments/remittance/InconsistenciasRemessa.h"
#include "payments/remittance/LinhaRemessa.h"
#include "payments/remittance/LeiautesRemessa.h"
#include "payments/remittance/U_LeiauteArquivoRemessa.h"
#include "payments/remittance/U_Relatorio_Log_Remessa_Pagfor.h"
#include "platform/components/TCheckCGC.h"
#include "platform/components/TCheckCPF.h"
#include "platform/core/Ansi.h"
#include "platform/core/Exception.h"
#include "platform/core/PontoDePausa.h"
#include "platform/core/SysUtils.h"
#include "platform/data/TDatabase.h"
#include "platform/data/TEngine.h"
#include "platform/data/TQuery.h"
#include "platform/ui/Dialogs.h"
#include "shared/CicloItemPagamento.h"
#include "shared/Rotinas.h"
#include "shared/U_KORVU.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QThread>
#include <QUuid>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

TArquivoRemessa ArquivoRemessa;
int QuantidadeDetalhes = 0;
int ErroArquivoRemessa = 0;

namespace {

std::function<QDateTime()>& relogio()
{
    static std::function<QDateTime()> fn;
    return fn;
}

QString texto(TQuery* q, const char* campo) { return q->FieldByName(QLatin1String(campo)).AsString(); }

void informa(const QString& mensagem) { MessageDlg(mensagem, mtInformation, mbOK); }

// What the common checks read of every payable, fetched once per job for the whole payment
// instead of one query per row; a row the fetch did not see is read on its own.
struct TDadosValidacao {
    bool carregado = false;
    int validarCnpjCpf = 0;
    QHash<qint64, bool> liquidado;        // payable -> settled
};

// What a job keeps while it runs: its program tag and what its checks read once. Nothing of it
// outlives the job.
struct TEstadoJob {
    QString Tag = QStringLiteral("/*PRG #7326*/");
    qint64 Pagamento = 0;
    TDadosValidacao Dados;
};

TEstadoJob*& jobAtual()
{
    static TEstadoJob* job = nullptr;
    return job;
}

class TJobAtivo {
public:
    TJobAtivo(const QString& tag, qint64 pagamento) : anterior_(jobAtual())
    {
        if (!tag.isEmpty())
            estado_.Tag = tag;
        estado_.Pagamento = pagamento;
        jobAtual() = &estado_;
    }
    ~TJobAtivo() { jobAtual() = anterior_; }
    TJobAtivo(const TJobAtivo&) = delete;
    TJobAtivo& operator=(const TJobAtivo&) = delete;

private:
    TEstadoJob estado_;
    TEstadoJob* anterior_;
};

// Program tag of the running job: every statement of a job carries its writer's tag.
QString tagAtual() { return jobAtual() ? jobAtual()->Tag : QStringLiteral("/*PRG #7326*/"); }

qint64 pagamentoAtual() { return jobAtual() ? jobAtual()->Pagamento : 0; }

// The log rows of the running job: its payment and this process's session.
void vinculaJob(TQuery& q)
{
    q.ParamByName(QStringLiteral("SEQUENCIAL_PAGAMENTO")).SetAsFloat(double(pagamentoAtual()));
    q.ParamByName(QStringLiteral("SESSAO")).SetAsString(SessaoRemessa());
}

// The fault tests stop a job at a named moment (KORVU_PAUSA_REMESSA) to kill it there or to
// start another job meanwhile: the job creates the file KORVU_PAUSA_SINAL and waits until the
// test removes it (thirty seconds at most). Unset, nothing happens.
void pontoDePausa(const char* ponto) { PontoDePausa("KORVU_PAUSA_REMESSA", ponto); }

struct TSituacaoPagamento {
    bool existe = false;
    QString situacao;
    QString nomeArquivo;
};

TSituacaoPagamento situacaoPagamento(qint64 pagamento)
{
    auto q = TQuery::Consulta(tagAtual() + QStringLiteral(" SELECT SITUACAO, NOME_ARQUIVO FROM KORVU_FIN.PAGAMENTO_ELETRONICO"
                                                  " WHERE SEQUENCIAL_PAGAMENTO = :SEQUENCIAL_PAGAMENTO"));
    q->ParamByName(QStringLiteral("SEQUENCIAL_PAGAMENTO")).SetAsFloat(double(pagamento));
    q->Open();
    TSituacaoPagamento s;
    s.existe = !q->IsEmpty();
    s.situacao = texto(q.get(), "SITUACAO");
    s.nomeArquivo = texto(q.get(), "NOME_ARQUIVO");
    return s;
}

// Which payable a refusal met while its records were written: " (título ..., fornecedor ...)",
// empty when the writer was past the rows or on the file's or a batch's header or trailer.
QString doTitulo(TQuery& q, const QString& mensagem)
{
    static const QRegularExpression moldura(QStringLiteral("header|trailer|trailler"), QRegularExpression::CaseInsensitiveOption);
    if (!q.Active() || q.IsEmpty() || q.Eof() || moldura.match(mensagem).hasMatch())
        return QString();
    return QStringLiteral(" (título %1, fornecedor %2 - %3)")
        .arg(texto(&q, "NUMERO_TITULO").trimmed(), texto(&q, "CODIGO_FORNECEDOR"), texto(&q, "RAZAO_SOCIAL_FORNECEDOR").trimmed());
}

// The existing-file rule: while something (a link too, even one to nothing) has the name, the
// user is told and picks another; false when the dialog is cancelled.
bool pedeNomeLivre(TSenhaPagamentoBanco& senha, QString& caminho)
{
    while (ExisteEntrada(caminho)) {
        MessageDlg(QStringLiteral("O arquivo ") + caminho + QStringLiteral(" já existe no diretório! Por favor, digite outro nome!"),
                   mtWarning, mbOK);
        senha.OpenDialog1->FileName = caminho;
        senha.OpenDialog1->InitialDir = QFileInfo(caminho).absolutePath();
        if (!senha.OpenDialog1->Execute())
            return false;
        caminho = senha.OpenDialog1->FileName;
    }
    return true;
}

// The name given to a file that must not be sent: the first free of ".REJEITADO", ".REJEITADO.2", ...
QString nomeRejeitado(const QString& caminho, int n)
{
    return caminho + QStringLiteral(".REJEITADO") + (n > 1 ? u'.' + QString::number(n) : QString());
}

void carregaDadosValidacao(TEnvioPagamentoBanco& envio, TDadosValidacao& d)
{
    d = TDadosValidacao();
    d.validarCnpjCpf = LeConfiguracao(QStringLiteral("validar_cnpj_cpf")).toInt();
    auto q = TQuery::Consulta(tagAtual() + QStringLiteral(
        " SELECT T.SEQUENCIAL_TITULO_PAGAR, T.DATA_BAIXA"
        "   FROM KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO I"
        "   JOIN KORVU_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = I.SEQUENCIAL_TITULO_PAGAR"
        "  WHERE I.SEQUENCIAL_PAGAMENTO = :SEQUENCIAL_PAGAMENTO"));
    q->ParamByName(QStringLiteral("SEQUENCIAL_PAGAMENTO"))
        .SetAsInteger(envio.Q_Pagamento->FieldByName(QStringLiteral("SEQUENCIAL_PAGAMENTO")).AsInteger());
    q->Open();
    const TLinhaDataSet linha(*q);
    const TField& baixa = linha.Campo("DATA_BAIXA"_col);
    d.liquidado.reserve(q->RecordCount());
    for (q->First(); !q->Eof(); q->Next())
        d.liquidado.insert(linha.InteiroDoCampo("SEQUENCIAL_TITULO_PAGAR"_col), !baixa.IsNull());
    d.carregado = true;
}

}  // namespace

// ---------------------------------------------------------------- TArquivoRemessa

TArquivoRemessa::TArquivoRemessa() = default;
TArquivoRemessa::~TArquivoRemessa() = default;

void TArquivoRemessa::Assign(const QString& caminho, const QString& temporario)
{
    escritor_.reset();
    caminho_ = caminho;
    gravado_ = temporario.isEmpty() ? caminho : temporario;
}

void TArquivoRemessa::Rewrite() { escritor_ = std::make_unique<TAnsiTextWriter>(gravado_, TModoGravacao::Exclusivo, caminho_); }

void TArquivoRemessa::WriteLine(const QString& registro)
{
    if (!escritor_)
        throw Exception(QStringLiteral("O arquivo de remessa não está aberto para gravação."));
    escritor_->WriteLine(registro);
}

void TArquivoRemessa::CloseFile()
{
    if (!escritor_)
        return;
    escritor_->Commit();
    escritor_.reset();
}

void TArquivoRemessa::Discard() { escritor_.reset(); }

int TArquivoRemessa::Linhas() const { return escritor_ ? escritor_->LineCount() : 0; }

// ---------------------------------------------------------------- clock

void SetRelogioRemessa(std::function<QDateTime()> fn) { relogio() = std::move(fn); }

QDateTime AgoraRemessa()
{
    if (relogio())
        return relogio()();
    // A fixed "now" for runs that must give the same bytes twice (the fault tests of the host).
    static const QDateTime fixo = QDateTime::fromString(qEnvironmentVariable("KORVU_AGORA"), Qt::ISODate);
    return fixo.isValid() ? fixo : QDateTime::currentDateTime();
}

// ---------------------------------------------------------------- shared routines

void GravaLogRemessa(TSenhaPagamentoBanco*, const QString& mensagem, qint64 chaveTitulo, qint64 codigoFornecedor)
{
    auto q = TQuery::Consulta(tagAtual() + QStringLiteral(
        "\nBEGIN\n"
        "  INSERT INTO KORVU_FIN.LOG_REMESSA_PAGFOR (SEQUENCIAL_TITULO_PAGAR, CODIGO_FORNECEDOR, OBSERVACAO,"
        " SEQUENCIAL_PAGAMENTO, SESSAO, ORDEM)\n"
        "  VALUES (:SEQUENCIAL_TITULO_PAGAR, :CODIGO_FORNECEDOR, :OBSERVACAO, :SEQUENCIAL_PAGAMENTO, :SESSAO,"
        " KORVU_FIN.SQ_LOG_REMESSA_PAGFOR.NEXTVAL);\n"
        "  COMMIT;\n"
        "END;"));
    q->ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).SetAsInteger(chaveTitulo);
    q->ParamByName(QStringLiteral("CODIGO_FORNECEDOR")).SetAsInteger(codigoFornecedor);
    q->ParamByName(QStringLiteral("OBSERVACAO")).SetAsString(mensagem);
    vinculaJob(*q);
    q->ExecSQL();
}

void GravaLogLinha(TEnvioPagamentoBanco& envio, TSenhaPagamentoBanco& senha, const QStringList& mensagens)
{
    const TLinhaDataSet linha(*envio.Q_Arquivo);
    for (const QString& mensagem : mensagens)
        GravaLogRemessa(&senha, mensagem, linha.Campo("SEQUENCIAL_TITULO_PAGAR"_col).AsLargeInt(), linha.Campo("CODIGO_FORNECEDOR"_col).AsLargeInt());
}

QString CompletaZeros(TSenhaPagamentoBanco*, const QString& texto, int largura) { return Remessa::Z(texto, largura); }

QString CompletaBrancos(TSenhaPagamentoBanco*, const QString& texto, int largura) { return Remessa::B(texto, largura); }

// ---------------------------------------------------------------- read-back check

bool ValidaArquivoRemessa(TSenhaPagamentoBanco* form, TEnvioPagamentoBanco* envio)
{
    const int banco = envio->Q_Pagamento->FieldByName(QStringLiteral("CODIGO_BANCO")).AsInteger();
    const QString leiaute = texto(envio->Q_Pagamento, "LEIAUTE_PAGFOR").trimmed();
    return ValidaArquivoRemessa(form, envio, LeiauteArquivoRemessa(banco, leiaute));
}

bool ValidaArquivoRemessa(TSenhaPagamentoBanco* form, TEnvioPagamentoBanco*, const TLeiauteArquivoRemessa& leiaute)
{
    QFile arquivo(ArquivoRemessa.CaminhoGravado());
    if (!arquivo.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Não foi possível ler o arquivo gravado %1 para conferi-lo.").arg(ArquivoRemessa.CaminhoGravado()));
    TTotaisRemessa totais;
    totais.QuantidadeDetalhes = QuantidadeDetalhes;
    totais.RegistrosArquivo = int(form->QuantidadeRegistrosArquivo);
    totais.RegistrosLote = int(form->QuantidadeRegistrosLote);
    totais.ValorTotalGerado = form->ValorTotalGerado;
    totais.ValorTotalPagamento = form->ValorTotalPagamento;
    // Read line by line: the check holds no copy of the file.
    QStringList mensagens;
    if (!ConfereArquivoRemessa(arquivo, leiaute, totais, mensagens))
        throw Exception(QStringLiteral("Não foi possível ler o arquivo gravado %1 para conferi-lo.").arg(ArquivoRemessa.CaminhoGravado()));
    arquivo.close();
    for (const QString& m : mensagens)
        informa(m);
    if (!mensagens.isEmpty())
        ErroArquivoRemessa = 1;
    return mensagens.isEmpty();
}

// ---------------------------------------------------------------- the job

void ReabreArquivo(TEnvioPagamentoBanco& envio)
{
    if (jobAtual())
        jobAtual()->Dados = TDadosValidacao();  // the payables are read afresh
    TQuery* q = envio.Q_Arquivo;
    q->Close();
    q->SetSQLText(envio.SQLArquivo);
    q->ParamByName(QStringLiteral("SEQUENCIAL_PAGAMENTO"))
        .SetAsInteger(envio.Q_Pagamento->FieldByName(QStringLiteral("SEQUENCIAL_PAGAMENTO")).AsInteger());
    q->ParamByName(QStringLiteral("DATA_PAGAMENTO")).SetAsDate(envio.Q_Pagamento->FieldByName(QStringLiteral("DATA_PAGAMENTO")).AsDate());
    q->Open();
}

void ValidaComum(TEnvioPagamentoBanco& envio, TSenhaPagamentoBanco& senha, const TEscritorRemessa& escritor)
{
    if (!escritor.Familia)
        throw Exception(QStringLiteral("O gerador do arquivo de remessa não diz a família de cada modalidade de pagamento."));
    TQuery* q = envio.Q_Arquivo;
    const TLinhaDataSet linha(*q);
    const qint64 titulo = linha.InteiroDoCampo("SEQUENCIAL_TITULO_PAGAR"_col);
    const qint64 fornecedor = linha.InteiroDoCampo("CODIGO_FORNECEDOR"_col);
    auto log = [&](const QString& mensagem) { GravaLogRemessa(&senha, mensagem, titulo, fornecedor); };
    // A CPF ("F") or CNPJ by its check digits, with the password form's validators.
    auto confereDigitos = [&](const QString& tipoPessoa, const QString& numero) {
        if (tipoPessoa != u"F") {
            senha.CheckCGC1->Number = numero;
            if (!senha.CheckCGC1->Valid())
                log(QStringLiteral("CNPJ ") + numero + QStringLiteral(" está inválido!"));
        } else {
            senha.CheckCPF1->Number = numero;
            if (!senha.CheckCPF1->Valid())
                log(QStringLiteral("CPF ") + numero + QStringLiteral(" está inválido!"));
        }
    };
    const bool payable = linha.Texto("TIPO"_col) == u"D";

    // Read once per job; outside a job, for this row alone.
    TDadosValidacao avulsos;
    TDadosValidacao& dados = jobAtual() ? jobAtual()->Dados : avulsos;
    if (!dados.carregado)
        carregaDadosValidacao(envio, dados);

    if (payable) {
        bool liquidado = false;
        const auto l = dados.liquidado.constFind(titulo);
        if (l != dados.liquidado.constEnd()) {
            liquidado = *l;
        } else {
            auto baixa = TQuery::Consulta(tagAtual() + QStringLiteral(" SELECT DATA_BAIXA FROM KORVU_FIN.TITULO_PAGAR"
                                                 " WHERE SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR"));
            baixa->ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).SetAsInteger(titulo);
            baixa->Open();
            liquidado = !baixa->IsEmpty() && !baixa->FieldByName(QStringLiteral("DATA_BAIXA")).IsNull();
        }
        if (liquidado)
            log(QStringLiteral("Título já está liquidado!"));
    }

    // The supplier's number by its check digits, for the writers that check them.
    const bool digitos = dados.validarCnpjCpf == 1;
    const QString cgc = linha.Texto("CGC_FORNECEDOR"_col);
    const bool fornecedorConferido = payable && digitos && escritor.VerificaCnpjCpf;
    // The supplier's person type as the row has it (the payables query joins the supplier).
    if (fornecedorConferido)
        confereDigitos(linha.Campo("TIPO_PESSOA"_col).AsString(), cgc);

    // What any bank rejects of a row of this family.
    const TFamiliaModalidade familia = escritor.Familia(linha);
    TOpcoesInconsistencias opcoes;
    opcoes.UsaFavorecido = escritor.UsaFavorecido;
    opcoes.RefazCodigoBarrasSemValor = escritor.RefazCodigoBarrasSemValor;
    opcoes.BoletoComInscricao = escritor.BoletoComInscricao;
    QStringList mensagens = InconsistenciasDoBanco(linha, familia, opcoes);
    // A bill's or tax's value is its barcode's or its own fields': the title's routine does not reckon it.
    if (payable && PagaFavorecido(familia))
        mensagens << ConfereValorDevido(linha);
    mensagens.removeAll(QString());
    for (const QString& m : mensagens)
        log(m);
    // The payee's number by its check digits when the configuration asks for them, whichever the
    // writer: a bank refuses a CNPJ/CPF whose digits fail. The supplier's number checked above
    // is not told twice, nor a number of the wrong length.
    if (!digitos || !PagaFavorecido(familia) || (familia == TFamiliaModalidade::Boleto && !escritor.BoletoComInscricao))
        return;
    const TFavorecidoRemessa f = FavorecidoRemessa(linha, escritor.UsaFavorecido);
    const int tamanho = int(Remessa::Digitos(f.Documento).size());
    if ((fornecedorConferido && !f.Favorecido) || tamanho != (f.TipoPessoa == u"F" ? 11 : 14))
        return;
    confereDigitos(f.TipoPessoa, f.Documento);
}

bool ExistemInconsistencias()
{
    auto q = TQuery::Consulta(tagAtual() + QStringLiteral(" SELECT COUNT(*) QUANTIDADE FROM KORVU_FIN.LOG_REMESSA_PAGFOR"
                                                  " WHERE SEQUENCIAL_PAGAMENTO = :SEQUENCIAL_PAGAMENTO AND SESSAO = :SESSAO"));
    vinculaJob(*q);
    q->Open();
    return q->FieldByName(QStringLiteral("QUANTIDADE")).AsInteger() > 0;
}

void CancelaPorInconsistencias(TEnvioPagamentoBanco& envio, const TEscritorRemessa& escritor)
{
    try {
        auto relatorio = std::make_unique<TF_Relatorio_Log_Remessa_Pagfor>();
        TQuery* p = envio.Q_Pagamento;
        relatorio->QRLabelCabecalho1->Caption = QStringLiteral("Empresa: ") + texto(p, "RAZAO_SOCIAL_EMPRESA");
        relatorio->QRLabelCabecalho2->Caption =
            QStringLiteral("Data Pagamento: ") + DateToStr(p->FieldByName(QStringLiteral("DATA_PAGAMENTO")).AsDate());
        relatorio->QRLabelCabecalho3->Caption = QStringLiteral("Número Pagamento: ") + texto(p, "SEQUENCIAL_PAGAMENTO");
        relatorio->Q_Relatorio->Close();
        vinculaJob(*relatorio->Q_Relatorio);
        relatorio->Q_Relatorio->Open();
        relatorio->Preview();
    } catch (const EAbort&) {
    } catch (const Exception& e) {
        // The job still ends as cancelled: the log rows stay for another look.
        MessageDlg(QStringLiteral("O relatório de inconsistências não pôde ser mostrado nem gravado: ") + e.Message, mtError, mbOK);
    }
    if (escritor.CancelamentoEmMessageBox)
        MessageBox(escritor.MensagemCancelamento, ApplicationTitle(), MB_OK);
    else
        informa(escritor.MensagemCancelamento);
    Abort();
}

QString NomeiaArquivoRemessa(TEnvioPagamentoBanco& envio, TSenhaPagamentoBanco& senha,
                             const QString& extensao, QString& nome)
{
    TQuery* r = envio.Q_Remessa;
    r->Close();
    r->ParamByName(QStringLiteral("data")).SetAsDate(envio.Q_Pagamento->FieldByName(QStringLiteral("DATA_PAGAMENTO")).AsDate());
    r->Open();
    nome = QStringLiteral("PG") + FormatDateTime(QStringLiteral("ddmm"), AgoraRemessa())
           + CompletaZeros(&senha, QString::number(r->FieldByName(QStringLiteral("REMESSA")).AsInteger()), 2);

    const QString diretorio = envio.Q_Parametro->IsEmpty() ? QString() : texto(envio.Q_Parametro, "DIRETORIO_ARQUIVO_REMESSA");
    if (diretorio.trimmed().isEmpty()) {
        MessageDlg(QStringLiteral("É necessário parametrizar o diretório do arquivo de remessa!"), mtError, mbOK);
        Abort();
    }
    // The directory as configured; a separator is added when it has none at its end.
    QString caminho = diretorio;
    if (!caminho.endsWith(u'/') && !caminho.endsWith(u'\\'))
        caminho += u'/';
    caminho += nome + extensao;

    ReconciliaPastaRemessa(QFileInfo(caminho).absolutePath());
    const QString proposto = caminho;
    if (!pedeNomeLivre(senha, caminho))
        Abort();
    if (caminho != proposto)
        nome = QFileInfo(caminho).completeBaseName();
    return caminho;
}

QString RejeitaArquivoRemessa(const QString& caminho, const QString& gravado)
{
    const QString origem = gravado.isEmpty() ? caminho : gravado;
    for (int n = 1; n <= 1000; ++n) {
        const QString rejeitado = nomeRejeitado(caminho, n);
        try {
            if (RenomeiaSemSubstituir(origem, rejeitado))
                return rejeitado;
        } catch (const Exception&) {
            break;
        }
    }
    // It must not stay where transfer software may pick it up.
    if (!QFile::remove(origem))
        throw Exception(QStringLiteral("O arquivo %1 foi rejeitado, mas não pôde ser renomeado nem removido: não o envie ao banco!")
                            .arg(origem));
    return QString();
}

QString TemporarioRemessa(const QString& caminho, qint64 pagamento)
{
    const QFileInfo info(caminho);
    return QDir(info.path()).filePath(QStringLiteral(".%1.pagamento-%2.tmp").arg(info.fileName()).arg(pagamento));
}

QStringList ReconciliaPastaRemessa(const QString& pasta)
{
    static const QRegularExpression temporario(QStringLiteral("^\\.(.+)\\.pagamento-(\\d+)\\.tmp$"));
    QStringList avisos;
    const QDir dir(pasta);
    const QStringList nomes = dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& nome : nomes) {
        const QRegularExpressionMatch m = temporario.match(nome);
        if (!m.hasMatch())
            continue;
        const QString restante = dir.filePath(nome);
        const QString caminho = dir.filePath(m.captured(1));
        const qint64 pagamento = m.captured(2).toLongLong();
        const TSituacaoPagamento s = situacaoPagamento(pagamento);
        const bool registrado = s.existe && s.situacao == u"E" && s.nomeArquivo == QFileInfo(caminho).completeBaseName();
        QString aviso;
        if (registrado && RenomeiaSemSubstituir(restante, caminho)) {
            aviso = QStringLiteral("Um envio interrompido do pagamento %1 já estava registrado: o arquivo %2 foi completado.")
                        .arg(pagamento)
                        .arg(caminho);
        } else if (registrado) {
            aviso = QStringLiteral("Um envio interrompido do pagamento %1 está registrado como %2, mas esse nome já está ocupado por"
                                   " outro arquivo; o arquivo gerado ficou em %3. Confira os dois antes de enviar.")
                        .arg(pagamento)
                        .arg(caminho, restante);
        } else {
            if (!QFile::remove(restante))
                throw Exception(QStringLiteral("O arquivo %1, deixado por um envio interrompido, não pôde ser removido: %2.")
                                    .arg(restante, CausaErroArquivo(errno)));
            aviso = QStringLiteral("Um envio interrompido do pagamento %1 deixou o arquivo %2 sem registro; ele foi removido.")
                        .arg(pagamento)
                        .arg(restante);
        }
        informa(aviso);
        avisos << aviso;
    }
    return avisos;
}

TTravaRemessa::TTravaRemessa(const QString& pastaSaida)
{
    // One lock for every payment of the database: key 0 of the set "remessa".
    TDatabase* db = TDatabase::FindDatabase(QStringLiteral("Data_Base"));
    TEngine* motor = db ? db->Handle() : nullptr;
    // Another job writes its file in seconds; two minutes means it hangs.
    for (int espera = 0;; espera += 50) {
        try {
            trava_ = motor ? motor->TryLock(QStringLiteral("remessa"), 0, pastaSaida) : TravaEmArquivo(pastaSaida, QStringLiteral("remessa"), 0);
        } catch (const Exception& e) {
            throw Exception(QStringLiteral("Não foi possível reservar o envio de remessa em %1.").arg(e.Message));
        }
        if (trava_)
            return;
        if (espera >= 120000)
            throw Exception(QStringLiteral("Outro envio de arquivo de remessa está em andamento neste banco de dados há mais de dois"
                                           " minutos. Nada foi gravado; tente novamente quando ele terminar."));
        QThread::msleep(50);
    }
}

TTravaRemessa::~TTravaRemessa() = default;  // the engine lets the lock go

QString SessaoRemessa()
{
    static const QString sessao = QUuid::createUuid().toString(QUuid::WithoutBraces);
    return sessao;
}

void RegistraArquivoRemessa(TEnvioPagamentoBanco& envio, const QString& nome, const QString& tagPrograma)
{
    TDatabase* db = TDatabase::FindDatabase(QStringLiteral("Data_Base"));
    if (!db)
        throw Exception(QStringLiteral("Banco de dados \"Data_Base\" não encontrado."));
    const qint64 pagamento = envio.Q_Pagamento->FieldByName(QStringLiteral("SEQUENCIAL_PAGAMENTO")).AsLargeInt();
    const qint64 conta = envio.Q_Pagamento->FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).AsLargeInt();

    TTransactionGuard transacao(*db);
    // Its items, their modality rows and titles locked and asked whether they may be sent (none
    // paid, rejected, or sent in another payment meanwhile): a refusal registers nothing.
    CicloItemPagamento::ConfereEnvio(pagamento);
    auto contador = TQuery::Consulta(tagPrograma + QStringLiteral(
        " UPDATE KORVU_FIN.PARAMETRO_PAGAMENTO_ELETRONICO"
        "    SET SEQUENCIAL_PAGA_ELETRONICO = NVL(SEQUENCIAL_PAGA_ELETRONICO, 0) + 1"
        "  WHERE SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL_CONTA_CORRENTE"));
    contador->ParamByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).SetAsInteger(conta);
    contador->ExecSQL();

    auto arquivo = TQuery::Consulta(tagPrograma + QStringLiteral(
        " UPDATE KORVU_FIN.PAGAMENTO_ELETRONICO SET NOME_ARQUIVO = :NOME_ARQUIVO"
        "  WHERE SEQUENCIAL_PAGAMENTO = :SEQUENCIAL_PAGAMENTO"));
    arquivo->ParamByName(QStringLiteral("NOME_ARQUIVO")).SetAsString(nome);
    arquivo->ParamByName(QStringLiteral("SEQUENCIAL_PAGAMENTO")).SetAsInteger(pagamento);
    arquivo->ExecSQL();
    if (arquivo->RowsAffected() != 1)
        throw Exception(QStringLiteral("Pagamento eletrônico %1 não encontrado para registrar o arquivo!").arg(pagamento));

    auto situacao = TQuery::Consulta(tagPrograma + QStringLiteral(
        " UPDATE KORVU_FIN.PAGAMENTO_ELETRONICO SET SITUACAO = 'E'"
        "  WHERE SEQUENCIAL_PAGAMENTO = :SEQUENCIAL_PAGAMENTO"));
    situacao->ParamByName(QStringLiteral("SEQUENCIAL_PAGAMENTO")).SetAsInteger(pagamento);
    situacao->ExecSQL();
    pontoDePausa("registrando");
    transacao.Commit();
}

void ExecutaRemessa(TEnvioPagamentoBanco** envioRef, TSenhaPagamentoBanco* senhaForm,
                    const TEscritorRemessa& escritor)
{
    if (!envioRef || !*envioRef || !senhaForm)
        throw Exception(QStringLiteral("Formulário de envio do pagamento não informado."));
    TEnvioPagamentoBanco& envio = **envioRef;
    TSenhaPagamentoBanco& senha = *senhaForm;
    const qint64 pagamento = envio.Q_Pagamento->FieldByName(QStringLiteral("SEQUENCIAL_PAGAMENTO")).AsLargeInt();
    const QString nomeAoAbrir = texto(envio.Q_Pagamento, "NOME_ARQUIVO");
    const QString situacaoAoAbrir = texto(envio.Q_Pagamento, "SITUACAO");
    const TJobAtivo job(escritor.TagPrograma, pagamento);

    // The job's own log rows of an earlier run of this session go; other jobs' rows stay.
    {
        auto limpa = TQuery::Consulta(tagAtual() + QStringLiteral(" DELETE FROM KORVU_FIN.LOG_REMESSA_PAGFOR"
                                                          " WHERE SEQUENCIAL_PAGAMENTO = :SEQUENCIAL_PAGAMENTO AND SESSAO = :SESSAO"));
        vinculaJob(*limpa);
        limpa->ExecSQL();
    }

    // 1-2. Reopen and validate every row; every check runs.
    ReabreArquivo(envio);
    TQuery* q = envio.Q_Arquivo;
    for (q->First(); !q->Eof(); q->Next()) {
        ValidaComum(envio, senha, escritor);
        if (escritor.ValidaLinha)
            escritor.ValidaLinha(envio, senha);
    }
    // 3. Decide.
    if (ExistemInconsistencias())
        CancelaPorInconsistencias(envio, escritor);
    if (q->IsEmpty() && !escritor.NomeiaAntesDeVerificarLinhas)
        return;

    pontoDePausa("validado");
    // 4-8 run under the lock: no other job takes the same name or counter meanwhile.
    const QString pastaParametro = envio.Q_Parametro->IsEmpty() ? QString() : texto(envio.Q_Parametro, "DIRETORIO_ARQUIVO_REMESSA");
    const TTravaRemessa trava(pastaParametro);
    const TSituacaoPagamento agora = situacaoPagamento(pagamento);
    if (agora.nomeArquivo != nomeAoAbrir || agora.situacao != situacaoAoAbrir)
        throw Exception(QStringLiteral("O pagamento %1 foi enviado por outro processo enquanto este envio era preparado (arquivo %2)."
                                       " Nada foi gravado; confira o arquivo já gerado antes de enviar de novo.")
                            .arg(pagamento)
                            .arg(agora.nomeArquivo.isEmpty() ? QStringLiteral("sem nome") : agora.nomeArquivo));

    // 4. Name.
    QString nome;
    QString caminho = NomeiaArquivoRemessa(envio, senha, escritor.Extensao, nome);
    if (q->IsEmpty()) {
        if (escritor.MensagemSemItens.isEmpty())
            return;
        informa(escritor.MensagemSemItens);
        Abort();
    }
    // 5-6. Write under a hidden name beside the bank's; a failure leaves no file and ends the job
    // with its error.
    QString temporario = TemporarioRemessa(caminho, pagamento);
    if (ExisteEntrada(temporario))
        QFile::remove(temporario);  // left by an earlier job; the lock makes it no one's now
    ArquivoRemessa.Assign(caminho, temporario);
    ErroArquivoRemessa = 0;
    try {
        ArquivoRemessa.Rewrite();
        q->First();
        escritor.GravaRegistros(envio, senha);
        ArquivoRemessa.CloseFile();
    } catch (const EAbort&) {
        ArquivoRemessa.Discard();
        QFile::remove(temporario);
        throw;
    } catch (const Exception& e) {
        ArquivoRemessa.Discard();
        QFile::remove(temporario);
        throw Exception(e.Message + doTitulo(*q, e.Message));
    } catch (...) {
        ArquivoRemessa.Discard();
        QFile::remove(temporario);
        throw;
    }
    pontoDePausa("gravado");
    // 7. Check; a rejected file never takes its bank name and nothing is registered.
    if (!(escritor.Leiaute ? ValidaArquivoRemessa(&senha, &envio, escritor.Leiaute()) : ValidaArquivoRemessa(&senha, &envio))) {
        const QString rejeitado = RejeitaArquivoRemessa(caminho, temporario);
        informa(rejeitado.isEmpty()
                    ? QStringLiteral("O arquivo ") + caminho + QStringLiteral(" foi removido: não passou na conferência e não foi registrado.")
                    : QStringLiteral("O arquivo não passou na conferência e foi renomeado para ") + rejeitado
                          + QStringLiteral("; ele não foi registrado e não deve ser enviado ao banco."));
        Abort();
    }
    pontoDePausa("conferido");
    // 8. Register; a file that could not be registered must not be sent either.
    try {
        RegistraArquivoRemessa(envio, nome, escritor.TagPrograma);
    } catch (...) {
        RejeitaArquivoRemessa(caminho, temporario);
        throw;
    }
    pontoDePausa("registrado");
    // Only a registered file gets the bank's name; a name taken meanwhile by someone else is
    // never replaced: the existing-file rule gives another, and the registration follows it.
    while (!RenomeiaSemSubstituir(temporario, caminho)) {
        QString novo = caminho;
        if (!pedeNomeLivre(senha, novo)) {
            // Registered under a name it cannot take: the registration is undone.
            auto desfaz = TQuery::Consulta(escritor.TagPrograma + QStringLiteral(
                " UPDATE KORVU_FIN.PAGAMENTO_ELETRONICO SET NOME_ARQUIVO = :NOME_ARQUIVO, SITUACAO = :SITUACAO"
                "  WHERE SEQUENCIAL_PAGAMENTO = :SEQUENCIAL_PAGAMENTO"));
            desfaz->ParamByName(QStringLiteral("NOME_ARQUIVO")).SetAsString(nomeAoAbrir);
            desfaz->ParamByName(QStringLiteral("SITUACAO")).SetAsString(situacaoAoAbrir);
            desfaz->ParamByName(QStringLiteral("SEQUENCIAL_PAGAMENTO")).SetAsFloat(double(pagamento));
            desfaz->ExecSQL();
            auto contador = TQuery::Consulta(escritor.TagPrograma + QStringLiteral(
                " UPDATE KORVU_FIN.PARAMETRO_PAGAMENTO_ELETRONICO SET SEQUENCIAL_PAGA_ELETRONICO = SEQUENCIAL_PAGA_ELETRONICO - 1"
                "  WHERE SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL_CONTA_CORRENTE"));
            contador->ParamByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"))
                .SetAsInteger(envio.Q_Pagamento->FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).AsInteger());
            contador->ExecSQL();
            RejeitaArquivoRemessa(caminho, temporario);
            Abort();
        }
        nome = QFileInfo(novo).completeBaseName();
        auto renomeia = TQuery::Consulta(escritor.TagPrograma + QStringLiteral(
            " UPDATE KORVU_FIN.PAGAMENTO_ELETRONICO SET NOME_ARQUIVO = :NOME_ARQUIVO WHERE SEQUENCIAL_PAGAMENTO = :SEQUENCIAL_PAGAMENTO"));
        renomeia->ParamByName(QStringLiteral("NOME_ARQUIVO")).SetAsString(nome);
        renomeia->ParamByName(QStringLiteral("SEQUENCIAL_PAGAMENTO")).SetAsFloat(double(pagamento));
        renomeia->ExecSQL();
        // The hidden name follows, so that an interruption now is still completed under the new one.
        const QString outro = TemporarioRemessa(novo, pagamento);
        if (!RenomeiaSemSubstituir(temporario, outro))
            throw Exception(QStringLiteral("Não foi possível preparar o arquivo %1.").arg(novo));
        caminho = novo;
        temporario = outro;
    }
    pontoDePausa("nomeado");
    informa(QStringLiteral("Arquivo ") + caminho + escritor.FimMensagemGerado);
}
