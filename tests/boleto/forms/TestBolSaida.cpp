// The boleto as the payer gets it: the PDF's text read back by poppler, its barcode and QR code
// by zbar from the rasterised page, and the files' place and rights.

#include "boleto/forms/BolTituloDemo.h"

#include "boleto/engine/forms/BolTextosBoleto.h"
#include "boleto/engine/forms/TBolFormulario.h"
#include "platform/core/Exception.h"
#include "platform/report/TQuickRep.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>

#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>

namespace {

using namespace BolDemo;

struct CasoForma {
    const char* nome;
    std::function<std::unique_ptr<TBolTitulo>()> criar;
    TBolModeloBoleto modelo;
    const char* banco;   // code box as printed
    bool pix;
};

const CasoForma kFormas[] = {
    {"padrao_237", Titulo237, mbPadrao, "237-2", true},
    {"sem_registro_399", Titulo399SemRegistro, mbSemRegistro, "399-9", false},
    {"banestes_021", Titulo021, mb021, "021-3", false},
    {"caixa_104", Titulo104, mb104, "104-0", false},
};

// pdftotext joins the words of a line with blanks of its own: compare without them.
QString SemBrancos(QString s) { return s.remove(u' ').remove(u'\n'); }

TEST(BolSaida, CadaFormaEscreveUmBoletoQueOPagadorLeEOBancoLe)
{
    Hoje hoje;
    PastaPdf pasta;
    for (const CasoForma& c : kFormas) {
        SCOPED_TRACE(c.nome);
        auto t = c.criar();
        ASSERT_EQ(BolEscolherModelo(*t), c.modelo);
        const TBolCobCodBar codigo = t->CodigoBarra();
        ASSERT_TRUE(TBolCobCodBar::CodigoValido(codigo.Codigo));
        QStringList instrucoes{QStringLiteral("antiga")};
        const QString pdf = t->GerarPDF(QStringLiteral("X"), QStringLiteral("B"), instrucoes);
        ASSERT_TRUE(QFileInfo(pdf).isFile()) << pdf.toStdString();
        EXPECT_TRUE(pdf.startsWith(pasta.Caminho() + u'/'));
        EXPECT_TRUE(pdf.endsWith(QLatin1String(".pdf")));
        EXPECT_EQ(PaginasPdf(pdf), 1);

        // The instruction lines the filler computed, handed back and printed.
        QStringList esperadas{QStringLiteral("Cobrar juros de R$ 0,41 por dia de atraso"),
                              QStringLiteral("Não receber após 30 dias do vencimento"),
                              QStringLiteral("Referente à nota fiscal 4521")};
        EXPECT_EQ(instrucoes, esperadas);

        const QString texto = TextoPdf(pdf);
        const QString compacto = SemBrancos(texto);
        EXPECT_TRUE(compacto.contains(SemBrancos(codigo.LinhaDigitavel()))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("DISTRIBUIDORA KORVU DE ALIMENTOS LTDA")));
        EXPECT_TRUE(texto.contains(QStringLiteral("JOÃO DA SILVA ARAÚJO")));
        EXPECT_TRUE(compacto.contains(QStringLiteral("CPF:529.982.247-25")));
        EXPECT_TRUE(texto.contains(QStringLiteral("1.234,56")));
        EXPECT_TRUE(texto.contains(QStringLiteral("10,00")));
        EXPECT_TRUE(texto.contains(QStringLiteral("30/12/2026")));
        EXPECT_TRUE(texto.contains(QLatin1String(c.banco)));
        for (const QString& linha : esperadas)
            EXPECT_TRUE(compacto.contains(SemBrancos(linha))) << linha.toStdString();

        // The barcode and the QR code as a phone or a bank's reader sees them.
        const QStringList simbolos = LerSimbolos(pdf);
        EXPECT_TRUE(simbolos.contains(QStringLiteral("I2/5:") + codigo.Codigo)) << simbolos.join(u'|').toStdString();
        const bool temQr = std::any_of(simbolos.begin(), simbolos.end(),
                                       [](const QString& s) { return s.startsWith(QLatin1String("QR-Code:")); });
        EXPECT_EQ(temQr, c.pix);
        if (c.pix) {
            EXPECT_TRUE(simbolos.contains(QStringLiteral("QR-Code:") + TextoPix())) << simbolos.join(u'|').toStdString();
        }
        GuardarImagem(pdf, QString::fromLatin1(c.nome));
    }
}

}  // namespace
