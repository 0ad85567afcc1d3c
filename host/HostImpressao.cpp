/*
 * Runs the module's printing exports without their usual screens and collects what they print into
 * files of the output folder. Each command checks its options, loads the module, builds the
 * export's name from the chosen form and prepares the data the export works on: an open query for
 * boletos, key rows in a table for duplicatas. The printed jobs are then caught by a print
 * destination or by a redirected printer port. A file is marked to be kept only after something
 * was really printed, and its path is what the command writes out.
 */
#include "host/HostImpressao.h"

#include "host/HostSaida.h"
#include "host/KorvuHost.h"
#include "host/forms/U_Boletos_Nota_Saida.h"
#include "host/forms/U_Impressao_Duplicata.h"
#include "platform/core/DeploymentSettings.h"
#include "platform/core/Exception.h"
#include "platform/core/PontoDePausa.h"
#include "platform/data/TDatabase.h"
#include "platform/data/TQuery.h"
#include "platform/print/TRDprint.h"
#include "platform/print/TRDprintPintura.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

using BoletoExportFn = void (*)(void*, void*);
using DuplicataExportFn = void (*)(void*);
using FormExportFn = void (*)(void*, quintptr);

// Gives the argument after the first occurrence of the name, or an empty string when the name is
// absent or stands last. Callers treat the empty string as "not given".
QString opcao(const QStringList& args, const QString& nome)
{
    const int i = int(args.indexOf(nome));
    return i >= 0 && i + 1 < args.size() ? args[i + 1] : QString();
}

// "901,902" as numbers; an entry that is not a number makes the list invalid (empty).
QList<int> numeros(const QString& texto)
{
    // Empty entries are skipped and zero or negative numbers are refused: "901,,902" gives two
    // numbers, "901,0" gives none.
    QList<int> r;
    for (const QString& p : texto.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int n = p.trimmed().toInt(&ok);
        if (!ok || n <= 0)
            return {};
        r << n;
    }
    return r;
}


// Replaces the numbers stored under one key. The duplicata exports receive only the form, so the
// chosen notes or titles travel through this table instead of through a parameter. The delete
// comes first so that numbers of an earlier run under the same key do not join the new ones.
void chaves(KorvuHost& host, int chave, const QList<int>& valores)
{
    TQuery q;
    q.DatabaseName = host.Database()->DatabaseName;
    q.SetSQLText(QStringLiteral("DELETE FROM KORVU.CLAUSULA_IN WHERE CHAVE = :chave"));
    q.ParamByName(QStringLiteral("chave")).SetAsInteger(chave);
    q.ExecSQL();
    q.SetSQLText(QStringLiteral("INSERT INTO KORVU.CLAUSULA_IN (CHAVE, NUMERO) VALUES (:chave, :numero)"));
    for (int v : valores) {
        q.ParamByName(QStringLiteral("chave")).SetAsInteger(chave);
        q.ParamByName(QStringLiteral("numero")).SetAsInteger(v);
        q.ExecSQL();
    }
}

}  // namespace

int CmdBoletos(KorvuHost& host, const QStringList& args)
{
    static const QStringList formularios = {QStringLiteral("quenadi"), QStringLiteral("banco_do_brasil"), QStringLiteral("bradesco"),
                                            QStringLiteral("credinosp"), QStringLiteral("real")};
    const QString formulario = opcao(args, QStringLiteral("--formulario"));
    const QList<int> titulos = numeros(opcao(args, QStringLiteral("--titulos")));
    // A whole number above zero, checked with the command's options (KorvuHost::Run).
    const int primeiro = opcao(args, QStringLiteral("--primeiro")).isEmpty() ? 1 : opcao(args, QStringLiteral("--primeiro")).trimmed().toInt();
    if (!formularios.contains(formulario) || titulos.isEmpty()) {
        host.out(QStringLiteral("[Erro] Informe o formulário (%1), os títulos e, se quiser, o primeiro boleto: "
                                "boletos --formulario F --titulos 901,902 [--primeiro N]")
                     .arg(formularios.join(QStringLiteral(", "))));
        return 2;
    }
    try {
        const QString& pasta = host.options().outputFolder;  // made ready before the command
        host.LoadModule();
        // Four of the forms share a prefix, so "bradesco" gives
        // ex_imprime_boletos_nota_saida_bradesco; "quenadi" has a name of its own.
        const QString nome = formulario == u"quenadi" ? QStringLiteral("ex_impressao_boleto_quenadi")
                                                      : QStringLiteral("ex_imprime_boletos_nota_saida_") + formulario;
        const auto fn = reinterpret_cast<BoletoExportFn>(host.ResolveExport(nome));
        if (!fn)
            throw Exception(QStringLiteral("O módulo não tem a rotina \"%1\"!").arg(nome));
        std::unique_ptr<TQuery> dados = AbreBoletosNotaSaida(titulos, primeiro, host.Database()->DatabaseName);
        // With three titles asked for and two rows found, the run stops before printing instead of
        // leaving one out unnoticed.
        if (dados->RecordCount() != titulos.size())
            throw Exception(QStringLiteral("Algum dos títulos informados não existe ou não tem cliente."));
        // A name of this run alone: another run into the folder never writes over these pages.
        TArquivoSaida pdf(pasta, QStringLiteral("boletos-") + formulario, QStringLiteral(".pdf"));
        // Declared before the printer that points to it, so it is destroyed after the printer.
        TRDprintPdf destino(pdf.Caminho());
        TRDprint impressora;
        impressora.SetSaida(&destino);
        // The export takes the addresses of pointer variables, so plain pointers are needed here;
        // dados still owns the query and must outlive the call.
        TDataSet* ds = dados.get();
        TRDprint* rd = &impressora;
        fn(&ds, &rd);
        // The export returns nothing, so the number of jobs that reached the destination is the
        // only sign here that it printed.
        if (destino.Trabalhos == 0) {
            host.Erro(QStringLiteral("Nada foi impresso."));
            return 1;
        }
        pdf.Mantem();
        host.out(pdf.Caminho());
        return 0;
    } catch (const EAbort&) {
        // An abort ends with 1 and without a message, unlike the other exceptions.
        return 1;
    } catch (const Exception& e) {
        host.Erro(e.Message);
        return 1;
    }
}

int CmdDuplicatas(KorvuHost& host, const QStringList& args)
{
    const QString formulario = opcao(args, QStringLiteral("--formulario"));
    const bool mulvarenta = formulario == u"mulvarenta";
    // The form decides which option is read: mulvarenta works from notes, dorvelina from titles. A
    // list given under the other option is not seen and ends in the usage message.
    const QList<int> chavesInformadas = numeros(opcao(args, mulvarenta ? QStringLiteral("--notas") : QStringLiteral("--titulos")));
    if ((!mulvarenta && formulario != u"dorvelina") || chavesInformadas.isEmpty()) {
        host.out(QStringLiteral("[Erro] Informe: duplicatas --formulario mulvarenta --notas 902,903"
                                " ou duplicatas --formulario dorvelina --titulos 901,902"));
        return 2;
    }
    try {
        const QString& pasta = host.options().outputFolder;  // made ready before the command
        host.LoadModule();
        const QString nome = QStringLiteral("ex_impressao_duplicata_") + formulario;
        const auto fn = reinterpret_cast<DuplicataExportFn>(host.ResolveExport(nome));
        if (!fn)
            throw Exception(QStringLiteral("O módulo não tem a rotina \"%1\"!").arg(nome));
        TF_Impressao_Duplicata form(nullptr, host.Database()->DatabaseName);
        // The export expects the address of a pointer of this base type, so the form is passed
        // through a variable and not directly.
        TImpressaoDuplicata* variavel = &form;
        if (mulvarenta) {
            // Notes go under key 0, titles of the other form under key 2. The rows must be in
            // place before the export is called.
            chaves(host, 0, chavesInformadas);
            PontoDePausa("KORVU_PAUSA_IMPRESSAO", "lista");
            // The printer port of this run is a file of its own in the output folder.
            TArquivoSaida porta(pasta, QStringLiteral("duplicatas-mulvarenta"), QStringLiteral(".prn"));
            const QString arquivo = porta.Caminho();
            // The port is a setting shared with other code, so the earlier value is saved and put
            // back on both ways out of the call. Without the restore in the catch block, a failed
            // run would leave later printing aimed at this run's file.
            const QString portaAntes = DeploymentSetting(QStringLiteral("impressora_porta"));
            SetDeploymentSetting(QStringLiteral("impressora_porta"), arquivo);
            try {
                fn(&variavel);
            } catch (...) {
                SetDeploymentSetting(QStringLiteral("impressora_porta"), portaAntes);
                throw;
            }
            SetDeploymentSetting(QStringLiteral("impressora_porta"), portaAntes);
            // The routine writes the printer's set-up codes even when no note matched.
            if (form.Q_Duplicata->IsEmpty()) {
                host.Erro(QStringLiteral("Nenhuma duplicata foi impressa (notas inexistentes ou sem duplicata a imprimir)."));
                return 1;
            }
            porta.Mantem();
            host.out(arquivo);
            return 0;
        }
        chaves(host, 2, chavesInformadas);
        PontoDePausa("KORVU_PAUSA_IMPRESSAO", "lista");
        // One job per duplicata: each goes to a file of its own, under a name of this run.
        struct PdfPorTrabalho : TRDprintSaida {
            QString pasta;
            QStringList arquivos;
            bool Setup(TRDprint&) override { return true; }
            void Envia(const TRDprintTrabalho& t) override
            {
                // Runs once for each job the printer sends. Two duplicatas therefore give two
                // files, and each is marked as kept once its own job has been written.
                TArquivoSaida pdf(pasta, QStringLiteral("duplicata-dorvelina"), QStringLiteral(".pdf"));
                TRDprintPdf(pdf.Caminho()).Envia(t);
                pdf.Mantem();
                arquivos << pdf.Caminho();
            }
        } destino;
        destino.pasta = pasta;
        TRDprint impressora;
        impressora.SetSaida(&destino);
        // The form must have its printer before the export runs, since that is how the jobs reach
        // destino.
        form.RDprint1 = &impressora;
        fn(&variavel);
        // No path was collected, so no job was sent.
        if (destino.arquivos.isEmpty()) {
            host.Erro(QStringLiteral("Nenhuma duplicata foi impressa (títulos baixados ou inexistentes)."));
            return 1;
        }
        for (const QString& a : destino.arquivos)
            host.out(a);
        return 0;
    } catch (const EAbort&) {
        return 1;
    } catch (const Exception& e) {
        host.Erro(e.Message);
        return 1;
    }
}

// Nothing is caught here: a missing export raises Exception, which the caller has to handle.
void AbreImpressaoCheques(KorvuHost& host)
{
    const auto fn = reinterpret_cast<FormExportFn>(host.ResolveExport(QStringLiteral("ex_impressao_cheque_ostravi")));
    if (!fn)
        throw Exception(QStringLiteral("O módulo não tem a rotina \"ex_impressao_cheque_ostravi\"!"));
    fn(nullptr, 1);
}
