<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar_DZ">
<context>
    <name>TOuverture_base</name>
    <message><source>Le fichier des réglages %1 ne peut pas être lu.
Il doit être un fichier lisible par le compte qui lance le registre : corrigez ses droits ou remettez-le, puis relancez le registre.</source><translation>لا يمكن قراءة ملف الإعدادات ⁦%1.⁩
يجب أن يكون ملفًا يستطيع قراءته الحساب الذي يشغّل الدفتر⁦:⁩ صحّح صلاحياته أو أعده إلى مكانه، ثم أعد تشغيل الدفتر⁦.⁩</translation></message>
    <message><source>Le dossier %1 n&apos;a pas de base de données : %2 n&apos;existe pas.
Pour une nouvelle installation, créez-la avec « ledger_createdb --working-folder %1 » ; pour revenir à une archive : « ledger_createdb --restore ARCHIVE --working-folder %1 ».</source><translation>المجلد ⁦%1⁩ لا يحتوي على قاعدة بيانات⁦:⁩ الملف ⁦%2⁩ غير موجود⁦.⁩
لتثبيت جديد، أنشئها بالأمر « ⁦ledger_createdb --working-folder %1⁩ »؛ وللعودة إلى أرشيف⁦:⁩ « ⁦ledger_createdb --restore ARCHIVE --working-folder %1⁩ »⁦.⁩</translation></message>
    <message><source>%1 est un dossier, pas une base de données.
Déplacez ce dossier, puis remettez la dernière archive en place : « ledger_createdb --restore ARCHIVE --working-folder %2 ».</source><translation>⁦%1⁩ مجلد وليس قاعدة بيانات⁦.⁩
انقل هذا المجلد، ثم أعد آخر أرشيف إلى مكانه⁦:⁩ « ⁦ledger_createdb --restore ARCHIVE --working-folder %2⁩ »⁦.⁩</translation></message>
    <message><source>Le fichier %1 n&apos;est pas une base de données du registre (vide, tronqué ou d&apos;un autre type).
Remettez la dernière archive en place : « ledger_createdb --restore ARCHIVE --working-folder %2 » (ce fichier est gardé à côté).</source><translation>الملف ⁦%1⁩ ليس قاعدة بيانات للدفتر (فارغ أو مبتور أو من نوع آخر)⁦.⁩
أعد آخر أرشيف إلى مكانه⁦:⁩ « ⁦ledger_createdb --restore ARCHIVE --working-folder %2⁩ » (يُحفظ هذا الملف بجانبه)⁦.⁩</translation></message>
    <message><source>La base de données %1 est endommagée.
Remettez la dernière archive en place : « ledger_createdb --restore ARCHIVE --working-folder %2 » (ce fichier est gardé à côté).</source><translation>قاعدة البيانات ⁦%1⁩ تالفة⁦.⁩
أعد آخر أرشيف إلى مكانه⁦:⁩ « ⁦ledger_createdb --restore ARCHIVE --working-folder %2⁩ » (يُحفظ هذا الملف بجانبه)⁦.⁩</translation></message>
    <message><source>La base de données %1 est en lecture seule : le registre ne peut pas y écrire.
Donnez au compte qui lance le registre le droit d&apos;écrire sur ce fichier et sur son dossier, puis relancez le registre.</source><translation>قاعدة البيانات ⁦%1⁩ للقراءة فقط⁦:⁩ لا يستطيع الدفتر الكتابة فيها⁦.⁩
امنح الحساب الذي يشغّل الدفتر حق الكتابة على هذا الملف وعلى مجلده، ثم أعد تشغيل الدفتر⁦.⁩</translation></message>
    <message><source>La base de données %1 ne peut pas être ouverte : le compte qui lance le registre n&apos;y a pas droit.
Donnez-lui le droit de lire et d&apos;écrire ce fichier et son dossier, puis relancez le registre.</source><translation>لا يمكن فتح قاعدة البيانات ⁦%1:⁩ الحساب الذي يشغّل الدفتر لا يملك الحق في ذلك⁦.⁩
امنحه حق قراءة هذا الملف ومجلده والكتابة فيهما، ثم أعد تشغيل الدفتر⁦.⁩</translation></message>
    <message><source>Ce poste travaille avec un serveur (son dossier contient %1), mais le fichier %2 manque.
Créez-le : sa première ligne nomme la base du serveur, par exemple 192.168.1.10/3050:/var/lib/firebird/data/KORVAL.ORL.</source><translation>هذا الجهاز يعمل مع خادم (مجلده يحتوي على ⁦%1⁩)، لكن الملف ⁦%2⁩ غير موجود⁦.⁩
أنشئه⁦:⁩ سطره الأول يسمّي قاعدة البيانات على الخادم، مثلًا ⁦192.168.1.10/3050:/var/lib/firebird/data/KORVAL.ORL.⁩</translation></message>
    <message><source>Le fichier %1 ne nomme pas la base du serveur : sa première ligne est vide.
Écrivez-y la base du serveur, par exemple 192.168.1.10/3050:/var/lib/firebird/data/KORVAL.ORL.</source><translation>الملف ⁦%1⁩ لا يسمّي قاعدة البيانات على الخادم⁦:⁩ سطره الأول فارغ⁦.⁩
اكتب فيه قاعدة البيانات على الخادم، مثلًا ⁦192.168.1.10/3050:/var/lib/firebird/data/KORVAL.ORL.⁩</translation></message>
    <message><source>Le fichier %1 nomme « %2 », qui n&apos;est pas une base sur un serveur.
Écrivez sur sa première ligne le serveur, puis « : » et le chemin de la base sur le serveur, par exemple 192.168.1.10/3050:/var/lib/firebird/data/KORVAL.ORL.</source><translation>الملف ⁦%1⁩ يسمّي « ⁦%2⁩ »، وهي ليست قاعدة بيانات على خادم⁦.⁩
اكتب في سطره الأول اسم الخادم، ثم « ⁦:⁩ » ومسار قاعدة البيانات على الخادم، مثلًا ⁦192.168.1.10/3050:/var/lib/firebird/data/KORVAL.ORL.⁩</translation></message>
    <message><source>La bibliothèque cliente %1 ne peut pas être chargée.
Remplacez-la par celle de Firebird 3 (libfbclient.so.2 du paquet libfbclient2), ou retirez-la pour travailler sur la base locale data/KORVAL.ORL.</source><translation>لا يمكن تحميل مكتبة العميل ⁦%1.⁩
استبدلها بمكتبة ⁦Firebird 3⁩ (⁦libfbclient.so.2⁩ من الحزمة ⁦libfbclient2⁩)، أو احذفها للعمل على قاعدة البيانات المحلية ⁦data/KORVAL.ORL.⁩</translation></message>
    <message><source>La bibliothèque cliente %1 ne peut pas être chargée.
Remplacez-la par celle de Firebird 3 (fbclient.dll de Firebird 3.0 pour Windows 64 bits), ou retirez-la pour travailler sur la base locale data\KORVAL.ORL.</source><translation>لا يمكن تحميل مكتبة العميل ⁦%1.⁩
استبدلها بمكتبة ⁦Firebird 3⁩ (⁦fbclient.dll⁩ من ⁦Firebird 3.0⁩ لنظام ⁦Windows⁩ بنسخة ⁦64⁩ بت)، أو احذفها للعمل على قاعدة البيانات المحلية ⁦data\KORVAL.ORL.⁩</translation></message>
    <message><source>Ce poste travaille avec un serveur, mais le fichier des réglages %1 ne donne pas le mot de passe de la base.
Écrivez-y l&apos;utilisateur du registre sur le serveur et son mot de passe, sur deux lignes :
database_user=LEDGER
database_password=...</source><translation>هذا الجهاز يعمل مع خادم، لكن ملف الإعدادات ⁦%1⁩ لا يذكر كلمة مرور قاعدة البيانات⁦.⁩
اكتب فيه مستخدم الدفتر على الخادم وكلمة مروره، في سطرين⁦:⁩
⁦database_user=LEDGER⁩
⁦database_password=...⁩</translation></message>
    <message><source>Le serveur de la base %1 ne répond pas.
Vérifiez que le serveur est allumé, que Firebird y tourne et que le réseau passe, puis relancez le registre.</source><translation>خادم قاعدة البيانات ⁦%1⁩ لا يستجيب⁦.⁩
تحقق من أن الخادم يعمل وأن ⁦Firebird⁩ يعمل عليه وأن الشبكة متصلة، ثم أعد تشغيل الدفتر⁦.⁩</translation></message>
    <message><source>Le serveur refuse l&apos;utilisateur %1 ou son mot de passe.
Vérifiez database_user et database_password dans %2 : l&apos;utilisateur du registre sur le serveur, avec le rôle LEDGER_WORKSTATION.</source><translation>الخادم يرفض المستخدم ⁦%1⁩ أو كلمة مروره⁦.⁩
تحقق من ⁦database_user⁩ و ⁦database_password⁩ في ⁦%2:⁩ مستخدم الدفتر على الخادم، مع الدور ⁦LEDGER_WORKSTATION.⁩</translation></message>
    <message><source>Le serveur n&apos;a pas de base de données du registre à l&apos;endroit %1.
Corrigez le chemin écrit dans %2, ou créez la base sur le serveur.</source><translation>لا توجد على الخادم قاعدة بيانات للدفتر في ⁦%1.⁩
صحّح المسار المكتوب في ⁦%2⁩، أو أنشئ قاعدة البيانات على الخادم⁦.⁩</translation></message>
    <message><source>La base de données %1 ne peut pas être ouverte.
Le détail est écrit dans la sortie du programme : montrez-le à la personne qui a installé le registre.</source><translation>لا يمكن فتح قاعدة البيانات ⁦%1.⁩
التفاصيل مكتوبة في مخرجات البرنامج⁦:⁩ اعرضها على الشخص الذي ثبّت الدفتر⁦.⁩</translation></message>
</context>
</TS>
