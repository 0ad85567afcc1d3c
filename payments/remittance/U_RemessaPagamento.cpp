#include "payments/remittance/U_RemessaPagamento.h"

#include "host/forms/U_Enviar_Pagamento_Banco.h"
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
#include "platform/core/SysUtils.h"
#include "platform/data/TDatabase.h"
#include "platform/data/TQuery.h"
#include "platform/ui/Dialogs.h"
#include "shared/Rotinas.h"
#include "shared/U_KORVU.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

TArquivoRemessa ArquivoRemessa;
int QuantidadeDetalhes = 0;
int ErroArquivoRemessa = 0;

namespace {

std::function<QDateTime()>& relogio()
{
    static std::function<QDateTime()> fn;
    return fn;
}

std::unique_ptr<TQuery> consulta(const QString& sql)
{
    auto q = std::make_unique<TQuery>();
    q->SetSQLText(sql);
    return q;
}

QString texto(TQuery* q, const char* campo) { return q->FieldByName(QLatin1String(campo)).AsString(); }

void informa(const QString& mensagem) { MessageDlg(mensagem, mtInformation, mbOK); }

// What the common checks read of every payable, fetched once per job for the whole payment
// instead of one query per row; a row the fetch did not see is read on its own.
struct TDadosValidacao {
    bool carregado = false;
    int validarCnpjCpf = 0;
    QHash<qint64, bool> liquidado;        // payable -> settled
    QHash<qint64, QString> tipoPessoa;    // supplier -> person type
};

// What a job keeps while it runs: its program tag and what its checks read once. Nothing of it
// outlives the job.
struct TEstadoJob {
    QString Tag = QStringLiteral("/*PRG #7326*/");
    TDadosValidacao Dados;
};

TEstadoJob*& jobAtual()
{
    static TEstadoJob* job = nullptr;
    return job;
}

class TJobAtivo {
public:
    explicit TJobAtivo(const QString& tag) : anterior_(jobAtual())
    {
        if (!tag.isEmpty())
            estado_.Tag = tag;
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

void carregaDadosValidacao(TF_Enviar_Pagamento_Banco& envio, TDadosValidacao& d)
{
    d = TDadosValidacao();
    d.validarCnpjCpf = LeConfiguracao(QStringLiteral("validar_cnpj_cpf")).toInt();
    auto q = consulta(tagAtual() + QStringLiteral(
        " SELECT T.SEQUENCIAL_TITULO_PAGAR, T.DATA_BAIXA, T.CODIGO_FORNECEDOR, F.TIPO_PESSOA"
        "   FROM KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO I"
        "   JOIN KORVU_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = I.SEQUENCIAL_TITULO_PAGAR"
        "   LEFT JOIN KORVU_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR"
        "  WHERE I.SEQUENCIAL_PAGAMENTO = :SEQUENCIAL_PAGAMENTO"));
    q->ParamByName(QStringLiteral("SEQUENCIAL_PAGAMENTO"))
        .SetAsInteger(envio.Q_Pagamento->FieldByName(QStringLiteral("SEQUENCIAL_PAGAMENTO")).AsInteger());
    q->Open();
    for (q->First(); !q->Eof(); q->Next()) {
        d.liquidado.insert(q->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).AsLargeInt(),
                           !q->FieldByName(QStringLiteral("DATA_BAIXA")).IsNull());
        d.tipoPessoa.insert(q->FieldByName(QStringLiteral("CODIGO_FORNECEDOR")).AsLargeInt(),
                            q->FieldByName(QStringLiteral("TIPO_PESSOA")).AsString());
    }
    d.carregado = true;
}

}  // namespace

// ---------------------------------------------------------------- TArquivoRemessa

TArquivoRemessa::TArquivoRemessa() = default;
TArquivoRemessa::~TArquivoRemessa() = default;

void TArquivoRemessa::Assign(const QString& caminho)
{
    escritor_.reset();
    caminho_ = caminho;
}

void TArquivoRemessa::Rewrite() { escritor_ = std::make_unique<TAnsiTextWriter>(caminho_); }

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

QDateTime AgoraRemessa() { return relogio() ? relogio()() : QDateTime::currentDateTime(); }

// ---------------------------------------------------------------- shared routines

void GravaLogRemessa(TF_Enviar_Pagamento_Banco_Senha*, const QString& mensagem, double chaveTitulo, double codigoFornecedor)
{
    auto q = consulta(tagAtual() + QStringLiteral(
        "\nBEGIN\n"
        "  INSERT INTO KORVU_FIN.LOG_REMESSA_PAGFOR (SEQUENCIAL_TITULO_PAGAR, CODIGO_FORNECEDOR, OBSERVACAO)\n"
        "  VALUES (:SEQUENCIAL_TITULO_PAGAR, :CODIGO_FORNECEDOR, :OBSERVACAO);\n"
        "  COMMIT;\n"
        "END;"));
    q->ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).SetAsFloat(chaveTitulo);
    q->ParamByName(QStringLiteral("CODIGO_FORNECEDOR")).SetAsFloat(codigoFornecedor);
    q->ParamByName(QStringLiteral("OBSERVACAO")).SetAsString(mensagem);
    q->ExecSQL();
}

void GravaLogLinha(TF_Enviar_Pagamento_Banco& envio, TF_Enviar_Pagamento_Banco_Senha& senha, const QStringList& mensagens)
{
    TQuery* q = envio.Q_Arquivo;
    for (const QString& mensagem : mensagens)
        GravaLogRemessa(&senha, mensagem, q->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).AsFloat(),
                        q->FieldByName(QStringLiteral("CODIGO_FORNECEDOR")).AsFloat());
}

QString CompletaZeros(TF_Enviar_Pagamento_Banco_Senha*, const QString& texto, int largura) { return Remessa::Z(texto, largura); }

QString CompletaBrancos(TF_Enviar_Pagamento_Banco_Senha*, const QString& texto, int largura) { return Remessa::B(texto, largura); }

// ---------------------------------------------------------------- read-back check

bool ValidaArquivoRemessa(TF_Enviar_Pagamento_Banco_Senha* form, TF_Enviar_Pagamento_Banco* envio)
{
    const int banco = envio->Q_Pagamento->FieldByName(QStringLiteral("CODIGO_BANCO")).AsInteger();
    const QString leiaute = texto(envio->Q_Pagamento, "LEIAUTE_PAGFOR").trimmed();

    QFile arquivo(ArquivoRemessa.Caminho());
    if (!arquivo.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(ArquivoRemessa.Caminho(), arquivo.errorString()));
    const QByteArray conteudo = arquivo.readAll();
    arquivo.close();

    TTotaisRemessa totais;
    totais.QuantidadeDetalhes = QuantidadeDetalhes;
    totais.RegistrosArquivo = int(form->QuantidadeRegistrosArquivo);
    totais.RegistrosLote = int(form->QuantidadeRegistrosLote);
    totais.ValorTotalGerado = form->ValorTotalGerado;
    totais.ValorTotalPagamento = form->ValorTotalPagamento;
    const QStringList mensagens = ConfereArquivoRemessa(conteudo, LeiauteArquivoRemessa(banco, leiaute), totais);
    for (const QString& m : mensagens)
        informa(m);
    if (!mensagens.isEmpty())
        ErroArquivoRemessa = 1;
    return mensagens.isEmpty();
}

// ---------------------------------------------------------------- the job

void ReabreArquivo(TF_Enviar_Pagamento_Banco& envio)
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

void ValidaComum(TF_Enviar_Pagamento_Banco& envio, TF_Enviar_Pagamento_Banco_Senha& senha, bool verificaCnpjCpf,
                 const TEscritorRemessa* escritor)
{
    TQuery* q = envio.Q_Arquivo;
    const double titulo = q->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).AsFloat();
    const double fornecedor = q->FieldByName(QStringLiteral("CODIGO_FORNECEDOR")).AsFloat();
    // What a bank rejects whatever the layout; the CNPJ/CPF length whatever validar_cnpj_cpf says.
    const TLinhaDataSet linha(*q);
    QStringList mensagens = InconsistenciasComuns(linha);
    if (!escritor || escritor->ConfereFavorecido) {
        TOpcoesInconsistencias opcoes;
        opcoes.UsaFavorecido = !escritor || escritor->UsaFavorecido;
        mensagens << InconsistenciasFavorecido(linha, opcoes);
    }
    for (const QString& m : mensagens)
        GravaLogRemessa(&senha, m, titulo, fornecedor);
    if (texto(q, "TIPO") != u"D")
        return;
    // Read once per job; outside a job, for this row alone.
    TDadosValidacao avulsos;
    TDadosValidacao& dados = jobAtual() ? jobAtual()->Dados : avulsos;
    if (!dados.carregado)
        carregaDadosValidacao(envio, dados);

    bool liquidado = false;
    const auto l = dados.liquidado.constFind(qint64(titulo));
    if (l != dados.liquidado.constEnd()) {
        liquidado = *l;
    } else {
        auto baixa = consulta(tagAtual() + QStringLiteral(" SELECT DATA_BAIXA FROM KORVU_FIN.TITULO_PAGAR"
                                             " WHERE SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR"));
        baixa->ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).SetAsFloat(titulo);
        baixa->Open();
        liquidado = !baixa->IsEmpty() && !baixa->FieldByName(QStringLiteral("DATA_BAIXA")).IsNull();
    }
    if (liquidado)
        GravaLogRemessa(&senha, QStringLiteral("Título já está liquidado!"), titulo, fornecedor);

    if (!verificaCnpjCpf || dados.validarCnpjCpf != 1)
        return;
    QString tipoPessoa;
    const auto t = dados.tipoPessoa.constFind(qint64(fornecedor));
    if (t != dados.tipoPessoa.constEnd()) {
        tipoPessoa = *t;
    } else {
        auto tipo = consulta(tagAtual() + QStringLiteral(" SELECT TIPO_PESSOA FROM KORVU_MAT.FORNECEDOR"
                                            " WHERE CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR"));
        tipo->ParamByName(QStringLiteral("CODIGO_FORNECEDOR")).SetAsFloat(fornecedor);
        tipo->Open();
        tipoPessoa = tipo->FieldByName(QStringLiteral("TIPO_PESSOA")).AsString();
    }
    const QString cgc = texto(q, "CGC_FORNECEDOR");
    if (tipoPessoa != u"F") {
        senha.CheckCGC1->Number = cgc;
        if (!senha.CheckCGC1->Valid())
            GravaLogRemessa(&senha, QStringLiteral("CNPJ ") + cgc + QStringLiteral(" está inválido!"), titulo, fornecedor);
    } else {
        senha.CheckCPF1->Number = cgc;
        if (!senha.CheckCPF1->Valid())
            GravaLogRemessa(&senha, QStringLiteral("CPF ") + cgc + QStringLiteral(" está inválido!"), titulo, fornecedor);
    }
}

bool ExistemInconsistencias()
{
    auto q = consulta(tagAtual() + QStringLiteral(" SELECT COUNT(*) QUANTIDADE FROM KORVU_FIN.LOG_REMESSA_PAGFOR"));
    q->Open();
    return q->FieldByName(QStringLiteral("QUANTIDADE")).AsInteger() > 0;
}

void CancelaPorInconsistencias(TF_Enviar_Pagamento_Banco& envio, const TEscritorRemessa& escritor)
{
    try {
        auto relatorio = std::make_unique<TF_Relatorio_Log_Remessa_Pagfor>(&envio);
        TQuery* p = envio.Q_Pagamento;
        relatorio->QRLabelCabecalho1->Caption = QStringLiteral("Empresa: ") + texto(p, "RAZAO_SOCIAL_EMPRESA");
        relatorio->QRLabelCabecalho2->Caption =
            QStringLiteral("Data Pagamento: ") + DateToStr(p->FieldByName(QStringLiteral("DATA_PAGAMENTO")).AsDate());
        relatorio->QRLabelCabecalho3->Caption = QStringLiteral("Número Pagamento: ") + texto(p, "SEQUENCIAL_PAGAMENTO");
        relatorio->Q_Relatorio->Close();
        relatorio->Q_Relatorio->Open();
        relatorio->Preview();
    } catch (const EAbort&) {
    } catch (const Exception&) {
        // The job still ends as cancelled: the log rows stay for another look.
    }
    if (escritor.CancelamentoEmMessageBox)
        MessageBox(escritor.MensagemCancelamento, ApplicationTitle(), MB_OK);
    else
        informa(escritor.MensagemCancelamento);
    Abort();
}

QString NomeiaArquivoRemessa(TF_Enviar_Pagamento_Banco& envio, TF_Enviar_Pagamento_Banco_Senha& senha,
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

    while (QFileInfo::exists(caminho)) {
        MessageDlg(QStringLiteral("O arquivo ") + caminho + QStringLiteral(" já existe no diretório! Por favor, digite outro nome!"),
                   mtWarning, mbOK);
        senha.OpenDialog1->FileName = caminho;
        senha.OpenDialog1->InitialDir = QFileInfo(caminho).absolutePath();
        if (!senha.OpenDialog1->Execute())
            Abort();
        caminho = senha.OpenDialog1->FileName;
        nome = QFileInfo(caminho).completeBaseName();
    }
    return caminho;
}

QString RejeitaArquivoRemessa(const QString& caminho)
{
    const QString rejeitado = caminho + QStringLiteral(".REJEITADO");
    if (QFileInfo::exists(rejeitado) && !QFile::remove(rejeitado))
        throw Exception(QStringLiteral("Não foi possível substituir o arquivo %1.").arg(rejeitado));
    if (!QFile::rename(caminho, rejeitado)) {
        // It must not stay under the bank's name where transfer software may pick it up.
        if (!QFile::remove(caminho))
            throw Exception(QStringLiteral("O arquivo %1 foi rejeitado pela conferência, mas não pôde ser renomeado nem"
                                           " removido: não o envie ao banco!").arg(caminho));
        return QString();
    }
    return rejeitado;
}

void RegistraArquivoRemessa(TF_Enviar_Pagamento_Banco& envio, const QString& nome, const QString& tagPrograma)
{
    TDatabase* db = TDatabase::FindDatabase(QStringLiteral("Data_Base"));
    if (!db)
        throw Exception(QStringLiteral("Banco de dados \"Data_Base\" não encontrado."));
    const qint64 pagamento = envio.Q_Pagamento->FieldByName(QStringLiteral("SEQUENCIAL_PAGAMENTO")).AsLargeInt();
    const qint64 conta = envio.Q_Pagamento->FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).AsLargeInt();

    TTransactionGuard transacao(*db);
    auto contador = consulta(tagPrograma + QStringLiteral(
        " UPDATE KORVU_FIN.PARAMETRO_PAGAMENTO_ELETRONICO"
        "    SET SEQUENCIAL_PAGA_ELETRONICO = NVL(SEQUENCIAL_PAGA_ELETRONICO, 0) + 1"
        "  WHERE SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL_CONTA_CORRENTE"));
    contador->ParamByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).SetAsInteger(conta);
    contador->ExecSQL();

    auto arquivo = consulta(tagPrograma + QStringLiteral(
        " UPDATE KORVU_FIN.PAGAMENTO_ELETRONICO SET NOME_ARQUIVO = :NOME_ARQUIVO"
        "  WHERE SEQUENCIAL_PAGAMENTO = :SEQUENCIAL_PAGAMENTO"));
    arquivo->ParamByName(QStringLiteral("NOME_ARQUIVO")).SetAsString(nome);
    arquivo->ParamByName(QStringLiteral("SEQUENCIAL_PAGAMENTO")).SetAsInteger(pagamento);
    arquivo->ExecSQL();
    if (arquivo->RowsAffected() != 1)
        throw Exception(QStringLiteral("Pagamento eletrônico %1 não encontrado para registrar o arquivo!").arg(pagamento));

    auto situacao = consulta(tagPrograma + QStringLiteral(
        " UPDATE KORVU_FIN.PAGAMENTO_ELETRONICO SET SITUACAO = 'E'"
        "  WHERE SEQUENCIAL_PAGAMENTO = :SEQUENCIAL_PAGAMENTO"));
    situacao->ParamByName(QStringLiteral("SEQUENCIAL_PAGAMENTO")).SetAsInteger(pagamento);
    situacao->ExecSQL();
    transacao.Commit();
}

void ExecutaRemessa(TF_Enviar_Pagamento_Banco** envioRef, TF_Enviar_Pagamento_Banco_Senha* senhaForm,
                    const TEscritorRemessa& escritor)
{
    if (!envioRef || !*envioRef || !senhaForm)
        throw Exception(QStringLiteral("Formulário de envio do pagamento não informado."));
    TF_Enviar_Pagamento_Banco& envio = **envioRef;
    TF_Enviar_Pagamento_Banco_Senha& senha = *senhaForm;
    const TJobAtivo job(escritor.TagPrograma);

    // 1-2. Reopen and validate every row; every check runs.
    ReabreArquivo(envio);
    TQuery* q = envio.Q_Arquivo;
    for (q->First(); !q->Eof(); q->Next()) {
        ValidaComum(envio, senha, escritor.VerificaCnpjCpf, &escritor);
        if (escritor.ValidaLinha)
            escritor.ValidaLinha(envio, senha);
    }
    // 3. Decide.
    if (ExistemInconsistencias())
        CancelaPorInconsistencias(envio, escritor);
    // 4. Name.
    if (q->IsEmpty() && !escritor.NomeiaAntesDeVerificarLinhas)
        return;
    QString nome;
    const QString caminho = NomeiaArquivoRemessa(envio, senha, escritor.Extensao, nome);
    if (q->IsEmpty()) {
        if (escritor.MensagemSemItens.isEmpty())
            return;
        informa(escritor.MensagemSemItens);
        Abort();
    }
    // 5-6. Write; a failure leaves no file and ends the job with its error.
    ArquivoRemessa.Assign(caminho);
    ErroArquivoRemessa = 0;
    try {
        ArquivoRemessa.Rewrite();
        q->First();
        escritor.GravaRegistros(envio, senha);
        ArquivoRemessa.CloseFile();
    } catch (...) {
        ArquivoRemessa.Discard();
        throw;
    }
    // 7. Check; a rejected file leaves its bank name and nothing is registered.
    if (!ValidaArquivoRemessa(&senha, &envio)) {
        const QString rejeitado = RejeitaArquivoRemessa(caminho);
        informa(rejeitado.isEmpty()
                    ? QStringLiteral("O arquivo ") + caminho + QStringLiteral(" foi removido: não passou na conferência e não foi registrado.")
                    : QStringLiteral("O arquivo não passou na conferência e foi renomeado para ") + rejeitado
                          + QStringLiteral("; ele não foi registrado e não deve ser enviado ao banco."));
        Abort();
    }
    // 8. Register; a file that could not be registered must not be sent either.
    try {
        RegistraArquivoRemessa(envio, nome, escritor.TagPrograma);
    } catch (...) {
        RejeitaArquivoRemessa(caminho);
        throw;
    }
    informa(QStringLiteral("Arquivo ") + caminho + QStringLiteral(" gerado !"));
}
