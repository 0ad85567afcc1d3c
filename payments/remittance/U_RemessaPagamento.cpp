#include "payments/remittance/U_RemessaPagamento.h"

#include "host/forms/U_Enviar_Pagamento_Banco.h"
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
double QuantidadeDetalhes = 0;
int ErroArquivoRemessa = 0;

namespace {

std::function<QDateTime()>& relogio()
{
    static std::function<QDateTime()> fn;
    return fn;
}

// Program tag of the running job: every statement of a job carries its writer's tag.
QString& tagAtual()
{
    static QString tag = QStringLiteral("/*PRG #7326*/");
    return tag;
}

std::unique_ptr<TQuery> consulta(const QString& sql)
{
    auto q = std::make_unique<TQuery>();
    q->SetSQLText(sql);
    return q;
}

QString texto(TQuery* q, const char* campo) { return q->FieldByName(QLatin1String(campo)).AsString(); }

void informa(const QString& mensagem) { MessageDlg(mensagem, mtInformation, mbOK); }

QString tente() { return QStringLiteral("Tente gerá-lo novamente!"); }

// Fields read from the file as numbers; text that is no number never matches.
bool leNumero(const QString& campo, qint64& valor)
{
    const QString t = campo.trimmed();
    if (t.isEmpty())
        return false;
    for (QChar c : t)
        if (c < u'0' || c > u'9')
            return false;
    valor = t.toLongLong();
    return true;
}

bool igual(const QString& campo, qint64 esperado)
{
    qint64 v = 0;
    return leNumero(campo, v) && v == esperado;
}

// What the common checks read of every payable, fetched once per job for the whole payment
// instead of one query per row; a row the fetch did not see is read on its own.
struct TDadosValidacao {
    bool carregado = false;
    int validarCnpjCpf = 0;
    QHash<qint64, bool> liquidado;        // payable -> settled
    QHash<qint64, QString> tipoPessoa;    // supplier -> person type
};

TDadosValidacao& dadosValidacao()
{
    static TDadosValidacao dados;
    return dados;
}

void carregaDadosValidacao(TF_Enviar_Pagamento_Banco& envio)
{
    TDadosValidacao& d = dadosValidacao();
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

QString CompletaZeros(TF_Enviar_Pagamento_Banco_Senha*, const QString& texto, int largura)
{
    const int falta = largura - int(texto.size());
    return falta > 0 ? QString(falta, u'0') + texto : texto;
}

QString CompletaBrancos(TF_Enviar_Pagamento_Banco_Senha*, const QString& texto, int largura)
{
    const int falta = largura - int(texto.size());
    return falta > 0 ? texto + QString(falta, u' ') : texto;
}

QString ValorCentavos(TF_Enviar_Pagamento_Banco_Senha* form, Currency valor, int largura)
{
    // A sign in a zero-filled amount field would be read by the bank as another number.
    if (valor < Currency())
        throw Exception(QStringLiteral("Valor negativo (%1) não pode ser gravado no arquivo de remessa!").arg(valor.ToBR()));
    return CompletaZeros(form, QString::number(valor.ToCents()), largura);
}

QString TextoSimples(TF_Enviar_Pagamento_Banco_Senha* form, const QString& texto, int largura)
{
    return CompletaBrancos(form, UpperCase(RemoveAcentos(texto.left(largura))), largura);
}

// ---------------------------------------------------------------- read-back check

void ValidaArquivoRemessa(TF_Enviar_Pagamento_Banco_Senha* form, TF_Enviar_Pagamento_Banco* envio)
{
    const int banco = envio->Q_Pagamento->FieldByName(QStringLiteral("CODIGO_BANCO")).AsInteger();
    const QString leiaute = texto(envio->Q_Pagamento, "LEIAUTE_PAGFOR").trimmed();
    const bool cnab240 = leiaute == u"CNAB 240";

    QFile arquivo(ArquivoRemessa.Caminho());
    if (!arquivo.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(ArquivoRemessa.Caminho(), arquivo.errorString()));
    const QByteArray conteudo = arquivo.readAll();
    arquivo.close();
    QStringList linhas;
    for (QByteArray l : conteudo.split('\n')) {
        if (l.endsWith('\r'))
            l.chop(1);
        linhas << FromWindows1252(l);
    }
    if (conteudo.endsWith('\n'))
        linhas.removeLast();

    auto falha = [](const QString& mensagem) {
        informa(mensagem);
        ErroArquivoRemessa = 1;
    };

    // 1. Expected length of a line.
    auto tamanhoEsperado = [&](const QString& linha) -> int {
        if (banco == 1)
            return 240;
        if (banco == 237 && leiaute == u"CNAB 500")
            return 500;
        if (banco == 237 && cnab240)
            return 240;
        if (banco == 341 || banco == 356 || banco == 399)
            return 240;
        if (banco == 409)
            return 320;
        if (banco == 33 || banco == 756 || cnab240)
            return 240;
        if (banco == 745) {
            if (linha.startsWith(u"PAY"))
                return 600;
            if (linha.startsWith(u"TRL"))
                return 100;
            return -1;
        }
        if (leiaute == u"CNAB 320")
            return 320;
        if (leiaute == u"CNAB 400")
            return 400;
        if (leiaute == u"CNAB 500")
            return 500;
        if (leiaute == u"CNAB 600")
            return 600;
        return 0;
    };

    // 2. Length pass.
    for (int i = 0; i < linhas.size(); ++i) {
        const int esperado = tamanhoEsperado(linhas[i]);
        if (esperado >= 0 && linhas[i].size() != esperado) {
            falha(QStringLiteral("Arquivo com erro na linha %1 (Tamanho inválido).").arg(i + 1) + u'\n' + tente());
            break;
        }
    }

    // 3. Header pass.
    const QString primeira = linhas.value(0);
    int contador = 0;
    const bool arquivo240 = banco == 1 || (banco == 237 && cnab240) || banco == 341 || banco == 356 || banco == 399;
    const bool pagfor = banco == 237 && leiaute == u"CNAB 500";
    if (arquivo240) {
        if (!igual(primeira.mid(0, 3), banco) || primeira.mid(7, 1) != u"0") {
            falha(QStringLiteral("Problemas com o Header do arquivo, tente gerá-lo novamente!"));
            return;
        }
        const QString segunda = linhas.value(1);
        if (!igual(segunda.mid(0, 3), banco) || segunda.mid(7, 1) != u"1") {
            falha(QStringLiteral("Problemas com o Header do Lote, tente gerá-lo novamente!"));
            return;
        }
        contador = 1;
    } else if (pagfor) {
        if (primeira.mid(0, 1) != u"0" || !igual(primeira.mid(494, 6), 1)) {
            falha(QStringLiteral("Problemas com o Header do arquivo, tente gerá-lo novamente!"));
            return;
        }
        contador = 1;
    } else if (banco == 409) {
        if (primeira.mid(0, 1) != u"0" || !igual(primeira.mid(314, 6), 1)) {
            falha(QStringLiteral("Problemas com o Header do arquivo(linha 1). Tente gerá-lo novamente!"));
            return;
        }
        contador = 1;
    }

    // 4. Trailer pass: the counter rises by one per remaining line.
    contador += int(linhas.size()) - (contador > 0 ? 1 : 0);
    const QString ultima = linhas.value(linhas.size() - 1);
    const int numeroLinhas = int(linhas.size());
    const QString trailerLinha = QStringLiteral("Problemas com o registro Trailler(linha %1)! Tente gerá-lo novamente!").arg(contador);
    const QString faltaTrailer = QStringLiteral("Problemas com o final do arquivo, faltando o registro Trailler! Tente gerá-lo novamente!");
    const QString faltamLinhas = QStringLiteral("Faltando linhas no arquivo, tente gerá-lo novamente!");
    if (banco == 1 || banco == 399) {
        if (ultima.mid(7, 1) != u"9")
            falha(faltaTrailer);
    } else if ((banco == 237 && cnab240) || banco == 341 || banco == 356) {
        if (ultima.mid(7, 1) != u"9")
            falha(trailerLinha);
    } else if (pagfor) {
        if (ultima.mid(0, 1) != u"9")
            falha(faltaTrailer);
        else if (!igual(ultima.mid(494, 6), numeroLinhas))
            falha(faltamLinhas);
    } else if (banco == 409) {
        if (ultima.mid(0, 1) != u"9")
            falha(trailerLinha);
        else if (!igual(ultima.mid(314, 6), numeroLinhas))
            falha(faltamLinhas);
    } else if (banco == 745) {
        if (!ultima.startsWith(u"TRL"))
            falha(trailerLinha);
        else if (!igual(ultima.mid(3, 15), numeroLinhas - 1))
            falha(faltamLinhas);
    }

    // 5. Count pass.
    const double diferenca = form->QuantidadeRegistrosArquivo - form->QuantidadeRegistrosLote;
    const QString quantidadeTitulos = QStringLiteral("A quantidade de títulos que deveriam ser enviados ao banco,") + u'\n'
                                      + QStringLiteral("não confere com a quantidade gerada!");
    if (banco == 1) {
        if (diferenca != QuantidadeDetalhes)
            falha(QStringLiteral("A quantidade de títulos/lançamentos que deveriam ser enviados ao banco,") + u'\n'
                  + QStringLiteral("não confere com a quantidade gerada!"));
    } else if (pagfor) {
        if (numeroLinhas - 2 != QuantidadeDetalhes)
            falha(quantidadeTitulos);
    } else if ((banco == 237 && cnab240) || banco == 341 || banco == 356 || banco == 399) {
        if (diferenca != QuantidadeDetalhes)
            falha(quantidadeTitulos);
    } else if (banco == 409) {
        if (form->QuantidadeRegistrosArquivo + form->QuantidadeRegistrosLote != QuantidadeDetalhes)
            falha(quantidadeTitulos);
    }

    // 6. Total pass.
    if (form->ValorTotalGerado.ToPlain(2) != form->ValorTotalPagamento.ToPlain(2))
        falha(QStringLiteral("O Valor Total a Pagar não confere com a soma ") + u'\n'
              + QStringLiteral("dos valores de pagamento de cada título!"));

    // The file itself against its layout: line ends, record types, record numbers, and the
    // counts and totals its trailer states. Told only when nothing above was.
    if (ErroArquivoRemessa == 0) {
        const QStringList defeitos = VerificaArquivoRemessa(conteudo, LeiauteArquivoRemessa(banco, leiaute));
        if (!defeitos.isEmpty())
            falha(defeitos.first() + u'\n' + tente());
    }
}

// ---------------------------------------------------------------- the job

void ReabreArquivo(TF_Enviar_Pagamento_Banco& envio)
{
    dadosValidacao() = TDadosValidacao();  // a new job reads them afresh
    TQuery* q = envio.Q_Arquivo;
    q->Close();
    q->SetSQLText(envio.SQLArquivo);
    q->ParamByName(QStringLiteral("SEQUENCIAL_PAGAMENTO"))
        .SetAsInteger(envio.Q_Pagamento->FieldByName(QStringLiteral("SEQUENCIAL_PAGAMENTO")).AsInteger());
    q->ParamByName(QStringLiteral("DATA_PAGAMENTO")).SetAsDate(envio.Q_Pagamento->FieldByName(QStringLiteral("DATA_PAGAMENTO")).AsDate());
    q->Open();
}

void ValidaComum(TF_Enviar_Pagamento_Banco& envio, TF_Enviar_Pagamento_Banco_Senha& senha, bool verificaCnpjCpf)
{
    TQuery* q = envio.Q_Arquivo;
    if (texto(q, "TIPO") != u"D")
        return;
    const double titulo = q->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).AsFloat();
    const double fornecedor = q->FieldByName(QStringLiteral("CODIGO_FORNECEDOR")).AsFloat();
    TDadosValidacao& dados = dadosValidacao();
    if (!dados.carregado)
        carregaDadosValidacao(envio);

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
    if (!escritor.TagPrograma.isEmpty())
        tagAtual() = escritor.TagPrograma;

    // 1-2. Reopen and validate every row; every check runs.
    ReabreArquivo(envio);
    TQuery* q = envio.Q_Arquivo;
    for (q->First(); !q->Eof(); q->Next()) {
        ValidaComum(envio, senha, escritor.VerificaCnpjCpf);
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
    if (q->IsEmpty())
        return;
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
    ValidaArquivoRemessa(&senha, &envio);
    if (ErroArquivoRemessa != 0) {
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
