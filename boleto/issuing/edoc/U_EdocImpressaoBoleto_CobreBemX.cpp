// Accounts marked for the COM boleto component: the title's values handed to the component,
// which prints the boleto (our stand-in renders it with the boleto engine).
#include "boleto/issuing/edoc/U_EdocImpressaoBoleto.h"

#include "boleto/engine/TBolTitulo.h"
#include "boleto/engine/forms/BolArquivoPDF.h"
#include "platform/com/CobreBemX.h"
#include "platform/core/DeploymentSettings.h"
#include "platform/core/Exception.h"
#include "platform/core/SysUtils.h"
#include "platform/data/TQuery.h"
#include "platform/ui/Dialogs.h"
#include "shared/Rotinas.h"
#include "shared/U_KORVU.h"

#include <QDate>

// Prints the current title through the COM component. ImprimirBoletoCobreBemX creates a fresh
// component, ConfigurarCobreBemX gives it the account, payee, e-mail and image settings,
// PreencherDocumentoCobreBemX adds the title as its single document, and only then is printing
// requested. ImprimirComOMotor, registered by a static object, turns each document back into an
// engine title. The two halves talk in text, so the formats they share (check digit after a dash,
// dates as dd/MM/yyyy) must change together.
QString TF_eDocImpressaoBoleto::HTMLBoletoCobreBemX(const QVariant& banco)
{
    TQuery q;
    q.SetSQLText(QStringLiteral("SELECT HTML_BOLETO_COBREBEMX FROM KORVU_FIN.BANCO WHERE CODIGO_BANCO = :BANCO AND HTML_BOLETO_COBREBEMX IS NOT NULL"));
    q.ParamByName(QStringLiteral("BANCO")).Value = banco;
    q.Open();
    // An empty string stands for a bank without its own HTML, and PreencherDocumentoCobreBemX then
    // falls back to the CarnetReciboTopo layout.
    return q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("HTML_BOLETO_COBREBEMX")).AsString();
}

// Needs CobreBemX already created and the selection query standing on the title's row, since the
// account, payee code and sender are read from that row.
void TF_eDocImpressaoBoleto::ConfigurarCobreBemX()
{
    TQuery& r = *Q_Impressao_Boleto_Laser;
    if (Q_ParametrosFinanceiro->IsEmpty() || Q_ParametrosFinanceiro->FieldByName(QStringLiteral("CAMINHO_IMAGENS_COBREBEMX")).IsNull()) {
        // The receivable-title screen gets the failure as an exception it can handle, while other
        // callers get a dialog and Abort(). The code below relies on neither path returning,
        // because it reads the image path without testing it again.
        if (ImpressaoBoletoPelaTelaTituloReceber)
            throw Exception(QStringLiteral("É necessário informar o caminho das imagens nos Parâmetros Financeiro!"));
        MessageDlg(QStringLiteral("É necessário informar o caminho das imagens nos Parâmetros Financeiro! "), mtError, TMsgDlgButtons(mbOK));
        Abort();
    }
    // The agency query is closed and reopened with this row's two account keys, so the agency of
    // an earlier title is not reused.
    Q_AgenciaBoleto->Close();
    Q_AgenciaBoleto->ParamByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).Value = r.FieldByName(QStringLiteral("SEQ_CONTA_CORRENTE_DEFAULT")).Value();
    Q_AgenciaBoleto->ParamByName(QStringLiteral("SEQ_CONTA_CORRESPONDENTE")).Value = r.FieldByName(QStringLiteral("SEQ_CONTA_CORRESPONDENTE")).Value();
    Q_AgenciaBoleto->Open();
    TCobreBemXContaCorrente& c = *CobreBemX;
    const QString digito = Q_AgenciaBoleto->FieldByName(QStringLiteral("DIGITO_AGENCIA_DEFAULT")).AsString();
    // Agency "1234" with digit "5" becomes "1234-5", and with a blank digit it stays "1234"
    // without a trailing dash. ImprimirComOMotor splits the two parts again at that dash.
    c.CodigoAgencia = Q_AgenciaBoleto->FieldByName(QStringLiteral("CODIGO_AGENCIA_DEFAULT")).AsString() +
                      (digito.trimmed().isEmpty() ? QString() : QStringLiteral("-") + digito);
    c.NumeroContaCorrente = r.FieldByName(QStringLiteral("CONTA_CORRENTE_DEFAULT")).AsString() + QStringLiteral("-") +
                            r.FieldByName(QStringLiteral("DIGITO_CONTA_CORRENTE_DEFAULT")).AsString();
    c.CodigoCedente = r.FieldByName(QStringLiteral("CODIGO_CEDENTE_FORMATADO")).AsString().trimmed();
    c.CodigoBanco = r.FieldByName(QStringLiteral("CODIGO_BANCO")).AsString();
    c.Carteira = r.FieldByName(QStringLiteral("CARTEIRA")).AsString();
    // The payee as the title's boleto names it: the account's payee name or the company's, and
    // the company's CNPJ (a boleto without them is refused by the payer's bank).
    const QString nomeConta = r.FieldByName(QStringLiteral("NOME_CEDENTE")).AsString();
    c.NomeCedente = !nomeConta.isEmpty() ? nomeConta
                    : Q_DadosCedente->IsEmpty() ? QString()
                                                : Q_DadosCedente->FieldByName(QStringLiteral("CEDENTE")).AsString();
    // Reduced to bare digits because ImprimirComOMotor tells a CPF from a CNPJ by its length of
    // 11.
    c.CnpjCpfCedente = Q_DadosCedente->IsEmpty() ? QString() : SomenteDigitos(Q_DadosCedente->FieldByName(QStringLiteral("CGC")).AsString());
    c.InicioNossoNumero = QStringLiteral("1");
    c.FimNossoNumero = QStringLiteral("4");
    c.ProximoNossoNumero = QStringLiteral("2");
    TCobreBemXPadroesEmail& e = c.PadroesBoleto.PadroesBoletoEmail;
    e.Servidor = QStringLiteral("localhost");
    e.Porta = 25;
    // User, password and the two image addresses are deployment settings; the password is never
    // shown, logged or stored.
    e.Usuario = DeploymentSetting(QStringLiteral("COBREBEMX_SMTP_USUARIO"));
    e.Senha = DeploymentSetting(QStringLiteral("COBREBEMX_SMTP_SENHA"));
    e.URLImagensCodigoBarras = DeploymentSetting(QStringLiteral("COBREBEMX_URL_IMAGENS"));
    e.URLLogotipo = DeploymentSetting(QStringLiteral("COBREBEMX_URL_LOGOTIPO"));
    e.Assunto = QStringLiteral("Boleto de Cobrança");
    e.EmailFromEndereco = r.FieldByName(QStringLiteral("EMAIL_FINANCEIRO")).AsString();
    e.EmailFromNome = r.FieldByName(QStringLiteral("NOME_EMPRESA")).AsString();
    e.FormaEnvio = 0;
    CaminhoExe = Q_ParametrosFinanceiro->FieldByName(QStringLiteral("CAMINHO_IMAGENS_COBREBEMX")).AsString();
    // The file name is appended directly below, so the folder must end in a backslash: "C:\img"
    // gives "C:\img\BannerCBX.gif".
    if (!CaminhoExe.endsWith(u'\\'))
        CaminhoExe += u'\\';
    TCobreBemXPadroesImpresso& i = c.PadroesBoleto.PadroesBoletoImpresso;
    i.CaminhoImagensCodigoBarras = CaminhoExe;
    i.ArquivoLogotipo = CaminhoExe + QStringLiteral("BannerCBX.gif");
    i.MargemSuperior = 3;
}

// Copies the row into the component's only document and refuses a title without a usable bank
// number. The refusal leaves this method by an exception or Abort(), so ImprimirBoletoCobreBemX
// does not reach its print call.
void TF_eDocImpressaoBoleto::PreencherDocumentoCobreBemX(int OpcaoValor)
{
    Q_UNUSED(OpcaoValor);
    TQuery& r = *Q_Impressao_Boleto_Laser;
    TCobreBemXContaCorrente& c = *CobreBemX;
    c.DocumentosCobranca.clear();
    const QString html = HTMLBoletoCobreBemX(r.FieldByName(QStringLiteral("CODIGO_BANCO")).Value());
    // The custom HTML takes effect together with the PadraoReciboPersonalizado layout, so the two
    // are set as a pair.
    if (!html.isEmpty()) {
        c.PadroesBoleto.PadroesBoletoImpresso.LayoutBoleto = QStringLiteral("PadraoReciboPersonalizado");
        c.PadroesBoleto.PadroesBoletoImpresso.HTMLReciboPersonalizado = html;
    } else {
        c.PadroesBoleto.PadroesBoletoImpresso.LayoutBoleto = QStringLiteral("CarnetReciboTopo");
    }
    TCobreBemXDocumento& d = c.AdicionarDocumento();
    const auto campo = [&r](const char* n) { return r.FieldByName(QLatin1String(n)).AsString(); };
    d.NumeroDocumento = ValidaNomeArquivo(campo("NUMERO_DOCUMENTO"));
    d.NomeSacado = campo("NOME_CLIENTE");
    (campo("TIPO_INSCRICAO") == u"F" ? d.CPFSacado : d.CNPJSacado) = campo("CNPJ_CLIENTE");
    d.EnderecoSacado = campo("ENDERECO");
    d.BairroSacado = campo("BAIRRO");
    d.CidadeSacado = campo("CIDADE");
    d.EstadoSacado = campo("UF");
    d.CepSacado = campo("CEP");
    // Both dates are the day of printing, not the title's issue date; PreencherBoleto, by
    // contrast, takes DATA_EMISSAO as the document date.
    d.DataDocumento = d.DataProcessamento = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    // A null due date leaves the text empty, which ImprimirComOMotor parses into an invalid QDate.
    if (!r.FieldByName(QStringLiteral("DATA_VENCIMENTO")).IsNull())
        d.DataVencimento = r.FieldByName(QStringLiteral("DATA_VENCIMENTO")).AsDate().toString(QStringLiteral("dd/MM/yyyy"));
    d.ValorDocumento = campo("VALOR");
    (Calculo_Mora == u"METODO_C" ? d.PercentualJurosDiaAtraso : d.ValorJurosDiaAtraso) = campo("MORA_DIARIA");
    (Calculo_Multa == u"METODO_A" ? d.PercentualMultaAtraso : d.valorMultaAtraso) = campo("MULTA");
    // The observation first: it tells whether this document's text named the abatement.
    bool observacao = false;
    // SubstituirVariaveisObservacao appends to this list, so lines from an earlier title are
    // dropped first.
    bolBoleto->Instrucoes.clear();
    const QString texto = SubstituirVariaveisObservacao(0, observacao);
    const bool abatimento = !Q_Parametros->IsEmpty() && Q_Parametros->FieldByName(QStringLiteral("DESCONTO_ABATIMENTO_BOLETO")).AsInteger() == 1;
    // The abatement goes in as a discount only when the parameter allows it and the observation
    // has not already named it; otherwise the payer would read the same reduction twice.
    d.ValorDesconto = !abatimento || ObservacaoValorAbatimento == 1 ? QStringLiteral("0") : campo("DESCONTO_ABATIMENTO");
    d.ValorOutrosAcrescimos = QStringLiteral("0");
    d.PadroesBoleto.Demonstrativo.clear();
    // Left empty without an observation, and ImprimirComOMotor then adds no instruction line.
    d.PadroesBoleto.InstrucoesCaixa = observacao ? texto : QString();
    d.EnderecosEmailSacado << TCobreBemXEmailSacado{d.NomeSacado, QString()};
    d.NossoNumero = NumeroBoletoTitulo;
    bool ok = false;
    const qint64 nn = NumeroBoletoTitulo.trimmed().toLongLong(&ok);
    // toLongLong fails on a blank text, so blank is tested on its own; "0000" parses to 0 and is
    // refused with the same message. A text such as "12A" passes this test and is caught by the
    // !ok test below.
    if (NumeroBoletoTitulo.trimmed().isEmpty() || (ok && nn == 0)) {
        const QString m = QStringLiteral("Nosso Número em branco ou Inválido (") + NumeroBoletoTitulo + QStringLiteral(")");
        if (ImpressaoBoletoPelaTelaTituloReceber)
            throw Exception(m);
        MessageDlg(m, mtError, TMsgDlgButtons(mbOK));
        Abort();
    }
    if (!ok)
        throw Exception(QStringLiteral("O nosso número \"%1\" não é um número.").arg(NumeroBoletoTitulo));
    // The check digit is requested when the number is no longer than the mask. With a mask of 8
    // characters, a number of 8 sets the flag, while one of 9 is taken to carry its digit already.
    if (d.NossoNumero.size() < c.MascaraNossoNumero.size() + 1)
        d.CalculaDacNossoNumero = true;
}

// A new component for each title means no layout, HTML or document survives from the previous one.
// Configuration comes first because it may stop the run before a document is built.
void TF_eDocImpressaoBoleto::ImprimirBoletoCobreBemX(int OpcaoValor)
{
    CobreBemX = std::make_unique<TCobreBemXContaCorrente>();
    ConfigurarCobreBemX();
    PreencherDocumentoCobreBemX(OpcaoValor);
    CobreBemX->ImprimeBoletosSemPreview();
}

namespace {

// The stand-in component's printer: each document becomes an engine title of the account's bank,
// written as a PDF into the user's private boleto folder and sent to the print spooler.
QStringList ImprimirComOMotor(const TCobreBemXContaCorrente& c)
{
    QStringList arquivos;
    for (const TCobreBemXDocumento& d : c.DocumentosCobranca) {
        TBolTitulo t;
        t.Cedente.ContaBancaria.Banco.SetCodigo(c.CodigoBanco);
        // section() yields an empty text when there is no dash, so an agency stored without a
        // digit gets an empty DigitoAgencia.
        t.Cedente.ContaBancaria.CodigoAgencia = c.CodigoAgencia.section(u'-', 0, 0);
        t.Cedente.ContaBancaria.DigitoAgencia = c.CodigoAgencia.section(u'-', 1, 1);
        t.Cedente.ContaBancaria.NumeroConta = c.NumeroContaCorrente.section(u'-', 0, 0);
        t.Cedente.ContaBancaria.DigitoConta = c.NumeroContaCorrente.section(u'-', 1, 1);
        // The component takes the payee code with its digit joined, Caixa's and Santander's
        // without it.
        const int banco = c.CodigoBanco.toInt();
        // For the other banks the last character is split off: "1234567" becomes code "123456" and
        // digit "7". The length test keeps a one-character code from ending up empty.
        if (banco != 104 && banco != 33 && c.CodigoCedente.size() > 1) {
            t.Cedente.CodigoCedente = c.CodigoCedente.chopped(1);
            t.Cedente.DigitoCodigoCedente = c.CodigoCedente.right(1);
        } else {
            t.Cedente.CodigoCedente = c.CodigoCedente;
        }
        t.Cedente.Nome = c.NomeCedente;
        t.Cedente.RazaoSocial = c.NomeCedente;
        t.Cedente.NumeroCPFCGC = c.CnpjCpfCedente;
        t.Cedente.TipoInscricao = c.CnpjCpfCedente.size() == 11 ? tiPessoaFisica : tiPessoaJuridica;
        t.Carteira = c.Carteira;
        t.NossoNumero = d.NossoNumero;
        t.NumeroDocumento = d.NumeroDocumento;
        t.DataVencimento = QDate::fromString(d.DataVencimento, QStringLiteral("dd/MM/yyyy"));
        t.DataDocumento = QDate::fromString(d.DataDocumento, QStringLiteral("dd/MM/yyyy"));
        t.DataProcessamento = t.DataDocumento;
        t.ValorDocumento = Currency::Parse(d.ValorDocumento);
        t.Sacado.Nome = d.NomeSacado;
        // The payer's kind is carried by which field was filled: PreencherDocumentoCobreBemX uses
        // CPFSacado for an "F" row and CNPJSacado for the rest.
        t.Sacado.TipoInscricao = d.CPFSacado.isEmpty() ? tiPessoaJuridica : tiPessoaFisica;
        t.Sacado.NumeroCPFCGC = d.CPFSacado.isEmpty() ? d.CNPJSacado : d.CPFSacado;
        t.Sacado.Endereco.Rua = d.EnderecoSacado;
        t.Sacado.Endereco.Bairro = d.BairroSacado;
        t.Sacado.Endereco.Cidade = d.CidadeSacado;
        t.Sacado.Endereco.Estado = d.EstadoSacado.left(2);
        t.Sacado.Endereco.CEP = d.CepSacado.left(8);
        if (!d.PadroesBoleto.InstrucoesCaixa.isEmpty())
            t.Instrucoes << d.PadroesBoleto.InstrucoesCaixa;
        QStringList mensagens;
        arquivos << t.GerarPDF(QStringLiteral("X"), QStringLiteral("C"), mensagens);
        QString motivo;
        // The first file the spooler refuses ends the loop with its reason; documents after it are
        // neither generated nor printed, and those before it have already been sent.
        if (!ImprimeArquivo(arquivos.last(), &motivo))
            throw Exception(motivo);
    }
    return arquivos;
}

// Construction of the static object below registers the printer without an explicit call, and its
// destruction withdraws the function pointer at program exit.
struct TImpressoraInstalada {
    TImpressoraInstalada() { TCobreBemXContaCorrente::DefinirImpressora(ImprimirComOMotor); }
    ~TImpressoraInstalada() { TCobreBemXContaCorrente::DefinirImpressora(nullptr); }
} kImpressoraInstalada;

}  // namespace
