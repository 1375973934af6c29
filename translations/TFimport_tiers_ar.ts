<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar_DZ">
<context>
    <name>TFimport_tiers</name>
    <message><source>Importer des tiers</source><translation>استيراد المتعاملين</translation></message>
    <message><source>Choisir le fichier…</source><translation>اختيار الملف…</translation></message>
    <message><source>Aucun fichier</source><translation>لا يوجد ملف</translation></message>
    <message><source>Importer</source><translation>استيراد</translation></message>
    <message><source>Annuler</source><translation>إلغاء</translation></message>
    <message><source>Fermer</source><translation>إغلاق</translation></message>
    <message><source>Colonne du fichier</source><translation>عمود الملف</translation></message>
    <message><source>Prise pour</source><translation>يؤخذ على أنه</translation></message>
    <message><source>%1 tiers à créer, %2 lignes en erreur, total des soldes initiaux : %3</source><translation>%1 متعامل للإنشاء، %2 سطر فيه خطأ، مجموع الأرصدة الافتتاحية: %3</translation></message>
    <message><source>%1 tiers importés, total des soldes initiaux : %2</source><translation>تم استيراد %1 متعامل، مجموع الأرصدة الافتتاحية: %2</translation></message>
    <message><source>Aucune ligne à importer.</source><translation>لا يوجد سطر للاستيراد.</translation></message>
    <message><source>Choisissez la colonne du nom.</source><translation>اختر عمود الاسم.</translation></message>
    <message><source>Le fichier ne peut pas être lu.</source><translation>تعذرت قراءة الملف.</translation></message>
    <message><source>CSV (*.csv *.txt);;Tous les fichiers (*)</source><translation>CSV (*.csv *.txt);;كل الملفات (*)</translation></message>
    <message><source>Solde initial</source><translation>الرصيد الافتتاحي</translation></message>
    <message><source>Client</source><translation>زبون</translation></message>
    <message><source>Fournisseur</source><translation>مورد</translation></message>
    <message><source>Ligne</source><translation>السطر</translation></message>
    <message><source>Erreur</source><translation>الخطأ</translation></message>
    <message><source>Le fichier est vide.</source><translation>الملف فارغ.</translation></message>
    <message><source>Ce fichier n&apos;est pas un fichier texte CSV.</source><translation>هذا الملف ليس ملفا نصيا من نوع CSV.</translation></message>
    <message><source>Ce fichier n&apos;est pas en UTF-8 (Windows-1256 ou Latin-1 ?) : enregistrez-le en CSV UTF-8 et recommencez.</source><translation>هذا الملف ليس بترميز UTF-8 (Windows-1256 أو Latin-1؟): احفظه بصيغة CSV UTF-8 وأعد المحاولة.</translation></message>
    <message><source>Le fichier n&apos;a aucune ligne après ses titres.</source><translation>لا يحتوي الملف على أي سطر بعد العناوين.</translation></message>
    <message><source>nom manquant</source><translation>الاسم ناقص</translation></message>
    <message><source>type inconnu</source><translation>نوع غير معروف</translation></message>
    <message><source>nombre illisible</source><translation>رقم غير مقروء</translation></message>
    <message><source>date illisible</source><translation>تاريخ غير مقروء</translation></message>
    <message><source>nom déjà existant</source><translation>الاسم موجود من قبل</translation></message>
    <message><source>nom en double dans le fichier</source><translation>الاسم مكرر في الملف</translation></message>
    <message><source>texte trop long</source><translation>نص طويل جدا</translation></message>
    <message><source>famille inconnue</source><translation>مجموعة غير معروفة</translation></message>
    <message><source>(ignorée)</source><translation>(مهمل)</translation></message>
    <message><source>Nom</source><translation>الاسم</translation></message>
    <message><source>Téléphone</source><translation>الهاتف</translation></message>
    <message><source>Type</source><translation>النوع</translation></message>
    <message><source>Famille</source><translation>المجموعة</translation></message>
    <message><source>Solde Max</source><translation>الحد الأقصى للدين</translation></message>
    <message><source>Date Limite</source><translation>آخر أجل</translation></message>
    <message><source>Observation</source><translation>ملاحظة</translation></message>
    <message><source>Date du solde</source><translation>تاريخ الرصيد</translation></message>
    <message><source>Code</source><translation>الرمز</translation></message>
    <message><source>Téléphone 2</source><translation>الهاتف 2</translation></message>
    <message><source>Fax</source><translation>الفاكس</translation></message>
</context>
</TS>
