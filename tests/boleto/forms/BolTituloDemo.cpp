/*
 * Supplies filled titles for four banks and reads finished PDFs back as text, symbols, page counts
 * and images. PreencherComum gives every title the same parties, dates and amounts, and each
 * Titulo function then adds what its bank needs. PastaPdf points the BOLETO_PDF_DIR setting at a
 * folder of its own for as long as it lives, so it must be created before a PDF is written there.
 * The readers go through Executar, which runs command-line tools that must be installed and waits
 * for each to end.
 */
#include "boleto/forms/BolTituloDemo.h"

#include "platform/core/DeploymentSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace BolDemo {

// CRC-16 with polynomial 0x1021, starting at 0xFFFF, highest bit first and with no final
// inversion. The bytes of "123456789" give "29B1".
QString CrcPix(const QByteArray& payload)
{
    quint16 crc = 0xFFFF;
    for (char ch : payload) {
        // The cast to quint8 keeps a byte above 0x7F from being sign-extended into the high bits.
        crc ^= quint16(quint8(ch)) << 8;
        for (int i = 0; i < 8; ++i)
            crc = (crc & 0x8000) ? quint16((crc << 1) ^ 0x1021) : quint16(crc << 1);
    }
    // Four digits with leading zeros, since the field that receives it declares length 04.
    return QStringLiteral("%1").arg(crc, 4, 16, QLatin1Char('0')).toUpper();
}

QString TextoPix()
{
    // Writes the identifier, the length in two digits and the value: campo("58", "BR") is
    // "5802BR". A value must stay within 99 characters; conta, the longest here, has 18 + 66 = 84.
    auto campo = [](const char* id, const QString& v) {
        return QString::fromLatin1(id) + QStringLiteral("%1").arg(v.size(), 2, 10, QLatin1Char('0')) + v;
    };
    const QString conta = campo("00", QStringLiteral("br.gov.bcb.pix"))
                          + campo("25", QStringLiteral("pix.example.com.br/qr/v2/cobv/9d36b84fc70b478fb95c12729b90ca25"));
    QString p = campo("00", QStringLiteral("01")) + campo("01", QStringLiteral("12")) + campo("26", conta)
                + campo("52", QStringLiteral("0000")) + campo("53", QStringLiteral("986"))
                + campo("58", QStringLiteral("BR")) + campo("59", QStringLiteral("DISTRIBUIDORA KORVU"))
                + campo("60", QStringLiteral("SAO PAULO")) + campo("62", campo("05", QStringLiteral("***")))
                + QStringLiteral("6304");
    // The checksum also covers its own identifier and length, "6304", which is why they are
    // appended before it is computed.
    return p + CrcPix(p.toLatin1());
}

// Call it first on a new title; the bank functions then set the account, carteira and nosso
// número, which it leaves alone.
void PreencherComum(TBolTitulo& t)
{
    TBolCedente& c = t.Cedente;
    c.Nome = QStringLiteral("Distribuidora Korvu de Alimentos Ltda");
    c.RazaoSocial = c.Nome;
    c.TipoInscricao = tiPessoaJuridica;
    c.NumeroCPFCGC = QStringLiteral("11222333000181");
    c.Endereco.Rua = QStringLiteral("Avenida Paulista");
    c.Endereco.Numero = QStringLiteral("1000");
    c.Endereco.Bairro = QStringLiteral("Bela Vista");
    c.Endereco.Cidade = QStringLiteral("São Paulo");
    c.Endereco.Estado = QStringLiteral("SP");
    c.Endereco.CEP = QStringLiteral("01310100");

    TBolPessoa& s = t.Sacado;
    s.Nome = QStringLiteral("João da Silva Araújo");
    s.TipoInscricao = tiPessoaFisica;
    s.NumeroCPFCGC = QStringLiteral("52998224725");
    s.Endereco.Rua = QStringLiteral("Rua das Laranjeiras");
    s.Endereco.Numero = QStringLiteral("45");
    s.Endereco.Complemento = QStringLiteral("apto 12");
    s.Endereco.Bairro = QStringLiteral("Centro");
    s.Endereco.Cidade = QStringLiteral("Campinas");
    s.Endereco.Estado = QStringLiteral("SP");
    s.Endereco.CEP = QStringLiteral("13015001");

    t.NumeroDocumento = QStringLiteral("NF4521/1");
    t.DataDocumento = QDate(2026, 12, 1);
    // Fixed rather than taken from the current day. DataJuliana in Titulo399SemRegistro depends on
    // it and has to change with it.
    t.DataVencimento = QDate(2026, 12, 30);
    t.ValorDocumento = Currency::FromCents(123456);
    t.DescontoAbatimento = Currency::FromCents(1000);
    // The document's value less the reduction: 123456 - 1000 = 122456 centavos.
    t.ValorCobrado = Currency::FromCents(122456);
    t.ValorMoraJuros = Currency::FromCents(41);
    t.GeraObsevacaoPadraoVariaveis = 1;
    t.Instrucoes = {QStringLiteral("Não receber após 30 dias do vencimento"),
                    QStringLiteral("Referente à nota fiscal 4521")};
}

std::unique_ptr<TBolTitulo> Titulo237()
{
    auto t = std::make_unique<TBolTitulo>();
    PreencherComum(*t);
    TBolContaBancaria& a = t->Cedente.ContaBancaria;
    a.Banco.SetCodigo(QStringLiteral("237"));
    a.CodigoAgencia = QStringLiteral("1234");
    a.DigitoAgencia = QStringLiteral("5");
    a.NumeroConta = QStringLiteral("0012345");
    a.DigitoConta = QStringLiteral("6");
    t->Cedente.CodigoCedente = QStringLiteral("0012345");
    t->Cedente.DigitoCodigoCedente = QStringLiteral("6");
    t->Carteira = QStringLiteral("09");
    t->NossoNumero = QStringLiteral("00000045210");
    // The only title here with a Pix code: the flag and the payload are set together.
    t->EmissaoQrCode.Gerar = 1;
    t->QRCodePix.QrCode = TextoPix();
    return t;
}

// The title of unregistered collection, and the only one with a Parcela.
std::unique_ptr<TBolTitulo> Titulo399SemRegistro()
{
    auto t = std::make_unique<TBolTitulo>();
    PreencherComum(*t);
    TBolContaBancaria& a = t->Cedente.ContaBancaria;
    a.Banco.SetCodigo(QStringLiteral("399"));
    a.CodigoAgencia = QStringLiteral("0523");
    a.NumeroConta = QStringLiteral("12345");
    a.DigitoConta = QStringLiteral("67");
    t->Cedente.CodigoCedente = QStringLiteral("3512345");
    t->CobrancaRegistrada = 0;
    t->Carteira = QStringLiteral("CNR");
    t->NossoNumero = QStringLiteral("4521000001");
    // The due date as day of the year plus the last digit of the year: 30 December 2026 is day
    // 364, so 364 and 6.
    t->DataJuliana = QStringLiteral("3646");
    t->Parcela = QStringLiteral("1/3");
    return t;
}

std::unique_ptr<TBolTitulo> Titulo021()
{
    auto t = std::make_unique<TBolTitulo>();
    PreencherComum(*t);
    TBolContaBancaria& a = t->Cedente.ContaBancaria;
    a.Banco.SetCodigo(QStringLiteral("021"));
    a.CodigoAgencia = QStringLiteral("0101");
    a.NumeroConta = QStringLiteral("1234567890");
    a.DigitoConta = QStringLiteral("1");
    a.CIP = QStringLiteral("000");
    t->Cedente.CodigoCedente = QStringLiteral("12345678901");
    t->Cedente.DigitoCodigoCedente = QStringLiteral("2");
    t->Carteira = QStringLiteral("11");
    t->NossoNumero = QStringLiteral("00045210");
    return t;
}

// Sets no account number, only the agency and the cedente code. The nosso número is the full 17
// digits and begins with the carteira, 14.
std::unique_ptr<TBolTitulo> Titulo104()
{
    auto t = std::make_unique<TBolTitulo>();
    PreencherComum(*t);
    TBolContaBancaria& a = t->Cedente.ContaBancaria;
    a.Banco.SetCodigo(QStringLiteral("104"));
    a.CodigoAgencia = QStringLiteral("1679");
    t->Cedente.CodigoCedente = QStringLiteral("123456");
    t->Cedente.DigitoCodigoCedente = QStringLiteral("0");
    t->Carteira = QStringLiteral("14");
    t->NossoNumero = QStringLiteral("14000000000045210");
    return t;
}

// The process id and a counter make the name unique among running processes and among the
// instances of one process.
PastaPdf::PastaPdf()
{
    static int n = 0;
    caminho_ = QDir::tempPath() + QStringLiteral("/korvu-boletos-teste-%1-%2").arg(QCoreApplication::applicationPid()).arg(++n);
    // An earlier run with the same process id may have left files behind.
    QDir(caminho_).removeRecursively();
    SetDeploymentSetting(QStringLiteral("BOLETO_PDF_DIR"), caminho_);
}

// Sets the setting to an empty text, not to the value it had before, so instances should not
// overlap.
PastaPdf::~PastaPdf()
{
    SetDeploymentSetting(QStringLiteral("BOLETO_PDF_DIR"), QString());
    QDir(caminho_).removeRecursively();
}

namespace {

// Returns the standard output only. A program that does not finish within 60 seconds, or does not
// start, fails the test but does not stop it, and the caller gets whatever was read.
QString Executar(const QString& programa, const QStringList& argumentos, int* codigo = nullptr)
{
    QProcess p;
    p.start(programa, argumentos);
    if (!p.waitForFinished(60000))
        ADD_FAILURE() << programa.toStdString() << " não terminou";
    if (codigo)
        *codigo = p.exitCode();
    return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace

// Renders one page, counted from 1, at 300 dpi so that the bars are sharp enough to decode, and
// returns one line per symbol found. The image goes away with the temporary directory.
QStringList LerSimbolos(const QString& pdf, int pagina)
{
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("pagina"));
    Executar(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-gray"),
                                          QStringLiteral("-f"), QString::number(pagina), QStringLiteral("-l"),
                                          QString::number(pagina), QStringLiteral("-singlefile"), QStringLiteral("-png"),
                                          pdf, base});
    // The name is known because -singlefile makes pdftoppm write base.png without a page number.
    const QString saida = Executar(QStringLiteral("zbarimg"), {QStringLiteral("-q"), base + QStringLiteral(".png")});
    return saida.split(u'\n', Qt::SkipEmptyParts);
}

QString TextoPdf(const QString& pdf, int pagina)
{
    QStringList args{QStringLiteral("-layout")};
    // Zero or less reads the whole document. The final "-" sends the text to standard output,
    // where Executar picks it up.
    if (pagina > 0)
        args << QStringLiteral("-f") << QString::number(pagina) << QStringLiteral("-l") << QString::number(pagina);
    args << pdf << QStringLiteral("-");
    return Executar(QStringLiteral("pdftotext"), args);
}

// Takes the number after the six characters of "Pages:", and gives 0 when pdfinfo prints no such
// line.
int PaginasPdf(const QString& pdf)
{
    const QString info = Executar(QStringLiteral("pdfinfo"), {pdf});
    for (const QString& l : info.split(u'\n'))
        if (l.startsWith(QLatin1String("Pages:")))
            return l.mid(6).trimmed().toInt();
    return 0;
}

// Keeps a 100 dpi image in the build directory for looking at after the run; the same nome
// replaces the earlier image.
QString GuardarImagem(const QString& pdf, const QString& nome, int pagina)
{
    const QString pasta = QStringLiteral(KORVU_BINARY_DIR) + QStringLiteral("/test-output/boleto");
    QDir().mkpath(pasta);
    const QString base = pasta + u'/' + nome;
    Executar(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-gray"), QStringLiteral("-f"),
                                          QString::number(pagina), QStringLiteral("-l"), QString::number(pagina),
                                          QStringLiteral("-singlefile"), QStringLiteral("-png"), pdf, base});
    return base + QStringLiteral(".png");
}

}  // namespace BolDemo
