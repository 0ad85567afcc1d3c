/*
 * Runs boleto generation without a window: the title keys go into key list 10, a
 * TF_eDocImpressaoBoleto is set to batch mode and run, and the paths it stored replace the keys in
 * the same list. Exceptions end here as a false result with a message.
 */
#include "boleto/issuing/edoc/GeracaoBoletoHost.h"

#include "boleto/engine/forms/BolArquivoPDF.h"
#include "boleto/issuing/edoc/U_EdocImpressaoBoleto.h"
#include "platform/core/ArquivoPrivado.h"
#include "platform/core/Exception.h"
#include "platform/core/PontoDePausa.h"
#include "shared/U_KORVU.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QString CopiaBoletoParaPasta(const QString& Caminho, const QString& Pasta)
{
    QFile origem(Caminho);
    if (!origem.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Não foi possível ler o boleto \"%1\": %2").arg(Caminho, origem.errorString()));
    QDir().mkpath(Pasta);
    // A copy never replaces a file of the folder (another run's copy of the same second).
    return GravaArquivoPrivadoNovo(Pasta, QFileInfo(Caminho).fileName(), origem.readAll());
}

bool GerarBoletosHost(QStringList& Titulos, const QString& Pasta, QString& Mensagem)
{
    try {
        // Emptied first, or keys left by an earlier run would be selected too.
        LimpaClausulaIn(10);
        for (const QString& t : Titulos) {
            bool ok = false;
            const qint64 n = t.toLongLong(&ok);
            if (!ok)
                throw Exception(QStringLiteral("Número de título inválido: \"%1\".").arg(t));
            // The key travels as a double, which holds whole numbers exactly up to 2^53.
            InsereClausulaIn(10, double(n));
        }
        PontoDePausa("KORVU_PAUSA_BOLETO", "lista");
        TF_eDocImpressaoBoleto f;
        f.ImpressaoBoletoPelaTelaTituloReceber = true;
        f.Imprimir = 0;
        // Takes the place of the form's own opener, which would display or print the file.
        f.AbrirArquivo = [](const QString& caminho, bool) { return QFileInfo(caminho).isFile(); };
        const bool r = f.GerarBoleto(QStringLiteral("M"), QStringLiteral("I"), 0, QDate::currentDate(), QString(), true, true, false, false);
        Titulos.clear();
        // A false result can still come with paths: those of the titles that were stored.
        for (const QString& c : f.BoletosGravados)
            Titulos << (Pasta.isEmpty() ? c : CopiaBoletoParaPasta(c, Pasta));
        if (!r)
            Mensagem = (QStringList{QStringLiteral("Nem todos os boletos foram gerados e gravados.")} + f.MotivosNaoGerados).join(u'\n');
        return r;
    } catch (const EAbort&) {
        Titulos.clear();
        Mensagem = QStringLiteral("Geração de boletos cancelada.");
        return false;
    } catch (const Exception& e) {
        // Emptied so that the caller cannot take leftover keys for paths.
        Titulos.clear();
        Mensagem = e.Message;
        return false;
    }
}
